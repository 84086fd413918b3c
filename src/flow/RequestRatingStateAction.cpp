#include "flow/RequestRatingStateAction.h"

#include "platform/engine/Engine.h"
#include "platform/engine/MobileServices.h"

void RequestRatingStateAction::OnEnter() {
  if (engine()) engine()->mobile().RequestReview();
  // Its work is done; the state's other actions decide when "FINISHED" comes.
  Finish();
}
