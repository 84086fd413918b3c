/*
 * Plays the whole solution string through a new session, then checks in turn the win, the action
 * count and the recorded actions. The first check to fail gives the message and ends the checking;
 * ok becomes true only when all of them pass.
 */
#include "solver/SolutionReplay.h"

#include <memory>

#include "play/HeadlessSession.h"
#include "play/HistoryManager.h"
#include "play/GameManager.h"
#include "solver/SessionSource.h"

ReplayCheck ReplaySolution(const SessionSource& source, const std::string& solution, int expectedActions) {
  ReplayCheck check;
  std::string error;
  std::unique_ptr<HeadlessSession> session = source.Open(error);
  if (!session) {
    check.message = error;
    return check;
  }
  std::string message;
  if (!session->PlayActions(solution, message)) {
    check.message = "the solution does not play: " + message;
    return check;
  }
  const HistoryManager& history = session->history();
  // Compared below as text, so a solution that wins still fails if it is written differently from
  // the recorder's form.
  const std::string recorded = GameManager::ActionsDetailFromRecord(history.actionRecorder);
  if (session->Result() != LevelResult::Won) {
    check.message = "the solution ends with the level " + std::string(LevelResultName(session->Result())) + ", not won";
  } else if (history.actionCounts != expectedActions) {
    check.message = "the solution wins with " + std::to_string(history.actionCounts) + " actions, not " +
                    std::to_string(expectedActions);
  } else if (recorded != solution) {
    check.message = "the history recorded " + recorded + " instead of the solution";
  } else {
    check.ok = true;
  }
  return check;
}
