#pragma once

#include "kesh/shell/Listeners.h"

namespace kesh {

/// A NotifyListener that cannot outlive its registration with the game state.
class StateListener : public NotifyListener {
 public:
  ~StateListener() override { stopListening(); }

  void startListening();
  void stopListening();
};

}  // namespace kesh
