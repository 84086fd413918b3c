/*
 * Runs state machines loaded from JSON against a recording action and checks which state is active
 * and in what order actions enter, update and exit. The machine hands each action a shared Flow as
 * its context; actions log there and look up the script that tells them what to send or finish. An
 * event from outside or from an update acts at once, while one sent during an entry is queued
 * until the whole entry is done. The last tests feed in faulty definitions and check both the
 * error text and how the machine behaves afterwards.
 */
#include "platform/engine/StateMachine.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/StateActionRegistry.h"

using namespace engine;

namespace {

const std::string kDataDir = std::string(TEST_DATA_DIR) + "/engine/";

class RecordStateAction;

// What a test asks an action (by its "id") to do.
struct Script {
  std::vector<std::string> sendOnEnter;
  bool finishOnEnter = false;
  bool fireGoOnUpdate = false;
};

// The game side of the machine: a log and the scripts.
struct Flow {
  std::vector<std::string> log;
  std::map<std::string, Script> scripts;
  std::map<std::string, RecordStateAction*> actions;
};

// Logs each callback under its id and follows the script for that id. Scripts are read at the time
// of the callback, so a test can change them between events.
class RecordStateAction : public StateAction {
 public:
  int created = 0;
  int entries = 0;
  const FsmEvent* goEvent = nullptr;

  void FireGo() { Fire(goEvent); }

  void OnCreated() override {
    ++created;
    // Without an "id" field the action goes by its state's name. Ids have to be unique within a
    // machine, because a second action with the same id would replace the first in the map.
    id_ = StringField("id", stateName());
    goEvent = EventField("goEvent");
    flow().actions[id_] = this;
  }
  void OnEnter() override {
    ++entries;
    Log("enter");
    // Looking up an id without a script inserts an empty one. References into a std::map survive
    // later insertions, so the loop stays valid even if other actions add theirs meanwhile.
    for (const auto& name : flow().scripts[id_].sendOnEnter) {
      machine().SendEvent(name);
      // Logged after SendEvent returns, so its place in the log shows whether the event acted
      // inside the call or was put off.
      Log("sent " + name);
    }
    if (flow().scripts[id_].finishOnEnter) Finish();
  }
  void OnUpdate() override {
    Log("update");
    if (flow().scripts[id_].fireGoOnUpdate) FireGo();
  }
  void OnExit() override { Log("exit"); }

 private:
  Flow& flow() const { return *context<Flow>(); }
  void Log(const std::string& what) { flow().log.push_back(id_ + ":" + what); }
  std::string id_;
};

// Built on first use and then shared by all tests in the process.
StateActionRegistry& Registry() {
  static StateActionRegistry registry = [] {
    StateActionRegistry r;
    r.Register<RecordStateAction>("RecordStateAction");
    return r;
  }();
  return registry;
}

using Log = std::vector<std::string>;

class StateMachineTest : public ::testing::Test {
 protected:
  StateMachineTest() : fsm(StateMachine::Load(kDataDir + "fsm_flow.json", Registry(), &flow)) {
    fsm->SetHistoryCapacity(8);
    e.AddStateMachine(fsm.get());
  }
  // The engine was given a plain pointer, so the machine is taken out before fsm deletes it.
  ~StateMachineTest() override { e.RemoveStateMachine(fsm.get()); }

  // Reaches a state through events sent from outside, then forgets the log.
  void GoTo(const char* event) {
    fsm->SendEvent(event);
    flow.log.clear();
  }

  // Declaration order matters: loading already runs OnCreated, which writes to flow, so flow must
  // exist before fsm and go after it.
  Flow flow;
  Engine e;
  std::unique_ptr<StateMachine> fsm;
};

}  // namespace

TEST_F(StateMachineTest, StartsOnTheFirstFrameAndUpdatesOncePerFrame) {
  // The message is evaluated only if the check fails, so front() is never called on an empty list.
  EXPECT_TRUE(fsm->errors().empty()) << fsm->errors().front();
  EXPECT_EQ(fsm->ActiveStateName(), "");
  e.Frame();
  EXPECT_EQ(fsm->ActiveStateName(), "Wait");
  fsm->SendEvent("Ready");
  EXPECT_EQ(fsm->ActiveStateName(), "InGame") << "an event from outside acts at once";
  e.RunFrames(2);
  EXPECT_EQ(flow.log, (Log{"ingame:enter", "ingame:update", "ingame:update"}));
}

TEST_F(StateMachineTest, AnEventSentDuringEntryActsAfterTheWholeEntry) {
  fsm->Start();
  GoTo("Ready");
  flow.scripts["act1"].sendOnEnter = {"State/GoInGame"};
  fsm->SendEvent("GoInAction");
  // The "sent" line comes before act2:enter and both exits: SendEvent returned at once, the second
  // action still entered, and only then was the state left.
  EXPECT_EQ(flow.log, (Log{"ingame:exit", "act1:enter", "act1:sent State/GoInGame", "act2:enter", "act1:exit", "act2:exit", "ingame:enter"}));
  EXPECT_EQ(fsm->ActiveStateName(), "InGame");
}

TEST_F(StateMachineTest, SeveralEventsFromAnEntryRunInOrderEachAgainstTheStateThenActive) {
  fsm->Start();
  GoTo("Ready");
  // "Reset" leads InGame to "Cleard" but InAction (through the global transition) to "Wait".
  flow.scripts["act1"].sendOnEnter = {"State/GoInGame"};
  flow.scripts["act2"].sendOnEnter = {"Reset"};
  fsm->SendEvent("GoInAction");
  // Reset was sent while InAction was active, where it would lead to Wait. Ending in Cleard shows
  // that the target is looked up when the event is taken from the queue, after the first one had
  // led back to InGame.
  EXPECT_EQ(fsm->ActiveStateName(), "Cleard");
  const std::vector<FsmTransitionRecord> expected = {
      {"Wait", "Ready", "InGame"}, {"InGame", "GoInAction", "InAction"}, {"InAction", "State/GoInGame", "InGame"}, {"InGame", "Reset", "Cleard"}};
  // The oldest record comes first, and entering the start state is not recorded as a transition.
  EXPECT_EQ(fsm->History(), expected);
}

TEST_F(StateMachineTest, FinishedIsSentOnceEveryActionHasFinished) {
  fsm->Start();
  GoTo("ToBusy");
  // Only one of the two actions in Busy is done, so the state must hold through the next frame.
  flow.actions["b1"]->Finish();
  e.Frame();
  EXPECT_EQ(fsm->ActiveStateName(), "Busy");
  EXPECT_EQ(flow.log, (Log{"b2:update"})) << "a finished action is not updated";
  flow.actions["b2"]->Finish();
  EXPECT_EQ(fsm->ActiveStateName(), "Cleard");

  // Finishing within the entry: "FINISHED" waits for the entry to return.
  GoTo("GoWait");
  flow.scripts["b1"].finishOnEnter = true;
  flow.scripts["b2"].finishOnEnter = true;
  fsm->SendEvent("ToBusy");
  // b2 still enters although b1 has already finished, and both exit before the next state begins.
  EXPECT_EQ(flow.log, (Log{"b1:enter", "b2:enter", "b1:exit", "b2:exit", "cleared:enter"}));
  EXPECT_EQ(fsm->ActiveStateName(), "Cleard");
}

TEST_F(StateMachineTest, GlobalTransitionsLeadFromAnyStateAndLocalOnesWin) {
  fsm->Start();
  struct Case {
    const char* reach;  // event that reaches the state from "Wait"
    const char* event;
    const char* expected;
  };
  const Case cases[] = {
      {"Ready", "GoWait", "Wait"}, {"ToBusy", "GoWait", "Wait"}, {"ToBusy", "Reset", "Wait"}, {"Ready", "Reset", "Cleard"}};
  // GoWait brings the machine back to the same state before each case. Reset shows the precedence:
  // Busy has no transition of its own for it and follows the global one to Wait, while InGame uses
  // its own and reaches Cleard.
  for (const Case& c : cases) {
    fsm->SendEvent("GoWait");
    fsm->SendEvent(c.reach);
    fsm->SendEvent(c.event);
    EXPECT_EQ(fsm->ActiveStateName(), c.expected) << c.reach << " then " << c.event;
  }
}

TEST_F(StateMachineTest, EventsWithoutATransitionAreIgnored) {
  fsm->Start();
  GoTo("Ready");
  // The second machine gets a flow of its own, because its actions have the same ids and would
  // replace the first machine's entries.
  Flow otherFlow;
  auto other = StateMachine::Load(kDataDir + "fsm_flow.json", Registry(), &otherFlow);
  fsm->SendEvent("Ready");           // known, but InGame has no transition for it
  fsm->SendEvent("NoSuchEvent");     // unknown
  fsm->Fire(fsm->GetEvent("Unused"));  // declared, used nowhere
  // InGame does have a transition for an event of this name, so staying put proves that events are
  // matched by identity and not by name.
  fsm->Fire(*other->FindEvent("GoInAction"));  // another machine's
  EXPECT_EQ(fsm->ActiveStateName(), "InGame");
  EXPECT_TRUE(flow.log.empty()) << flow.log.front();
}

TEST_F(StateMachineTest, EventsFireByReferenceAndByName) {
  e.Frame();
  GoTo("Ready");
  RecordStateAction* ingame = flow.actions["ingame"];
  ASSERT_NE(ingame->goEvent, nullptr);
  EXPECT_EQ(ingame->goEvent->name(), "GoInAction");
  EXPECT_EQ(ingame->goEvent, fsm->FindEvent("GoInAction"));

  flow.scripts["ingame"].fireGoOnUpdate = true;
  e.Frame();
  // The new actions enter within the same frame but are not updated in it.
  EXPECT_EQ(flow.log, (Log{"ingame:update", "ingame:exit", "act1:enter", "act2:enter"})) << "at once, from the update";
  EXPECT_EQ(fsm->ActiveStateName(), "InAction");

  flow.scripts["ingame"].fireGoOnUpdate = false;
  fsm->SendEvent("State/GoInGame");
  EXPECT_EQ(fsm->ActiveStateName(), "InGame");
}

TEST_F(StateMachineTest, ActionsAreCreatedOnceWithTheContextAndKeepTheirFields) {
  ASSERT_EQ(flow.actions.size(), 6u);
  for (const auto& [id, action] : flow.actions) EXPECT_EQ(action->created, 1) << id;
  EXPECT_EQ(flow.actions["b2"]->stateName(), "Busy");
  fsm->Start();
  for (int i = 0; i < 3; ++i) {
    fsm->SendEvent("Ready");
    // Each round enters InGame once, so three rounds make 3 entries of the same action object.
    fsm->SendEvent("GoWait");
  }
  EXPECT_EQ(flow.actions["ingame"]->entries, 3);
  EXPECT_EQ(flow.actions["ingame"]->created, 1);

  GoTo("Ready");
  // Stopping leaves the active state properly, with its exit callback, and then no state is
  // active.
  fsm->Stop();
  EXPECT_EQ(flow.log, (Log{"ingame:exit"}));
  EXPECT_EQ(fsm->ActiveStateName(), "");
}

TEST_F(StateMachineTest, HistoryKeepsTheLatestTransitions) {
  fsm->SetHistoryCapacity(2);
  fsm->Start();
  fsm->SendEvent("Ready");
  fsm->SendEvent("GoInAction");
  fsm->SendEvent("Again");  // a transition to the active state leaves and re-enters it
  // Three transitions with room for two: the one from Wait to InGame is dropped.
  const std::vector<FsmTransitionRecord> expected = {{"InGame", "GoInAction", "InAction"}, {"InAction", "Again", "InAction"}};
  EXPECT_EQ(fsm->History(), expected);
  EXPECT_EQ(flow.actions["act1"]->entries, 2);
}

// Each entry of act1 sends the event that enters it again, an endless chain. A single call works
// through a limited number, more than 100, and leaves the rest pending.
TEST_F(StateMachineTest, AnEntryThatKeepsSendingEventsDoesNotHangTheFrame) {
  fsm->Start();
  GoTo("Ready");
  flow.scripts["act1"].sendOnEnter = {"Again"};
  fsm->SendEvent("GoInAction");
  const int firstCall = flow.actions["act1"]->entries;
  EXPECT_GT(firstCall, 100);
  e.Frame();
  EXPECT_GT(flow.actions["act1"]->entries, firstCall) << "the rest goes on in the next update";
  EXPECT_EQ(fsm->ActiveStateName(), "InAction");
}

// Each definition has one fault and must give exactly one error, while the rest stays usable. Even
// with "start" absent or wrong the machine begins in A, the only state it has; without a list of
// states it stays idle.
TEST(StateMachineLoad, ErrorsNameTheFileAndThePlace) {
  struct Case {
    const char* json;
    const char* error;
    const char* active = "A";  // where the valid rest starts
  };
  const Case cases[] = {
      {R"({"start": "A", "states": [{"name": "A", "actions": [{"class": "NoSuchStateAction"}]}]})",
       "flow.json: state \"A\": actions[0]: unknown action class \"NoSuchStateAction\""},
      {R"({"start": "A", "states": [{"name": "A", "actions": [{"id": "x"}]}]})", "flow.json: state \"A\": actions[0]: needs \"class\""},
      {R"({"start": "A", "states": [{"name": "A", "actions": [{"class": "RecordStateAction", "goEvent": 3}]}]})",
       "flow.json: state \"A\": actions[0] RecordStateAction: \"goEvent\" must be an event name"},
      {R"({"start": "A", "states": [{"name": "A", "transitions": {"Go": "Z"}}]})", "flow.json: state \"A\": \"transitions\": \"Go\": leads to no state: \"Z\""},
      {R"({"start": "A", "globalTransitions": {"Go": 1}, "states": [{"name": "A"}]})", "flow.json: \"globalTransitions\": \"Go\": leads to no state: 1"},
      {R"({"start": "A", "states": [{"name": "A", "transition": {}}]})", "flow.json: state \"A\": unknown field \"transition\""},
      {R"({"start": "A", "states": [{"name": "A"}, {"name": "A"}]})", "flow.json: states[1]: a state named \"A\" already exists"},
      {R"({"start": "A", "states": [{"name": "A"}, {"actions": []}]})", "flow.json: states[1]: needs \"name\""},
      {R"({"states": [{"name": "A"}]})", "flow.json: needs \"start\""},
      {R"({"start": "Z", "states": [{"name": "A"}]})", "flow.json: \"start\": names no state: \"Z\""},
      {R"({"start": "A", "states": {}})", "flow.json: needs \"states\", an array", ""},
  };
  for (const Case& c : cases) {
    // The known action class writes to its context as soon as it is created, so even a definition
    // with errors needs a flow.
    Flow flow;
    auto fsm = StateMachine::Parse(c.json, "flow.json", Registry(), &flow);
    ASSERT_EQ(fsm->errors().size(), 1u) << c.json;
    EXPECT_NE(fsm->errors()[0].find(c.error), std::string::npos) << fsm->errors()[0];
    fsm->Start();
    EXPECT_EQ(fsm->ActiveStateName(), c.active) << c.json;
  }
}

// A file that is missing or not valid JSON still gives a machine object, never null, so callers
// can go on using it and read the error from it.
TEST(StateMachineLoad, UnreadableFilesGiveAnIdleMachine) {
  const std::string broken = kDataDir + "fsm_broken_syntax.json";
  const std::string missing = kDataDir + "no_such_flow.json";
  const std::pair<std::string, std::string> cases[] = {{broken, broken + ": line 3, column "}, {missing, missing + ": cannot be read"}};
  for (const auto& [path, error] : cases) {
    auto fsm = StateMachine::Load(path, Registry());
    ASSERT_EQ(fsm->errors().size(), 1u);
    // The message has to begin with the path. For broken syntax the line is fixed at 3 and the
    // column is left open.
    EXPECT_EQ(fsm->errors()[0].rfind(error, 0), 0u) << fsm->errors()[0];
    fsm->Update();
    fsm->SendEvent("FINISHED");
    EXPECT_EQ(fsm->ActiveStateName(), "");
  }
}
