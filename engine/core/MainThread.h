#pragma once

#include <functional>

namespace engine {

/// Runs the task at the start of a later frame, in the order of posting. Any thread may post.
void postToMainThread(std::function<void()> task);

/// Runs the tasks posted so far; those that they post wait for the next call. The director calls it every frame.
void runPostedTasks();

/// Drops the tasks posted so far without running them.
void discardPostedTasks();

}  // namespace engine
