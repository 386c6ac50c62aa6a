#pragma once

namespace support {

/// Ends what the game and the engine keep for the whole process: their singletons, the caches of textures and
/// frames, the registered listeners, timers and actions, the posted tasks, the server clock and the forms' remembered
/// pages, and the layers of the test tables. What is used next is made anew, as in a new process. The test programs'
/// main does it after each test; a test need not call it.
void startAfresh();

}  // namespace support
