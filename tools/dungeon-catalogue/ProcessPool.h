#pragma once
// Runs tasks in child processes, a bounded number at a time. Each child computes one task's text and
// writes it down a pipe; the parent hears about every task as it ends. Processes, not threads: the
// dungeon's callbacks are static, so one process can play one level at a time.
#include <functional>
#include <string>

struct TaskEnd {
  int task = 0;
  std::string output;   // what the child wrote
  bool exited = false;  // the child ended normally (not by a signal)
  int status = 0;       // its exit status, or the signal's number
};

// `work(task)` runs in a child for task 0 to count-1; `onEnd` in the parent, in the order tasks end.
// Returns false when a child could not be started (the remaining tasks are reported as not exited).
bool RunInProcesses(int count, int jobs, const std::function<std::string(int)>& work,
                    const std::function<void(const TaskEnd&)>& onEnd);
