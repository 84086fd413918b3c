/*
 * Asks the flow context, if there is one, to quit, and finishes either way.
 */
#include "flow/CustomApplicationQuit.h"

#include "flow/FlowContext.h"

void CustomApplicationQuit::OnEnter() {
  if (flow()) flow()->QuitApplication();
  Finish();
}
