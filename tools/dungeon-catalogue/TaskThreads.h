#pragma once
// Runs tasks on a bounded number of threads. Each task computes its text; the caller hears about every
// task as it ends, one at a time, in the order tasks end. Each thread plays its own headless sessions
// (the game's callbacks are per thread).
#include <functional>
#include <string>

struct TaskEnd {
  int task = 0;
  std::string output;  // what the task returned
  bool finished = false;  // false: the task threw; `output` holds what it said
};

// `work(task)` runs on a worker thread for task 0 to count-1; `onEnd` is called under a lock.
void RunInThreads(int count, int jobs, const std::function<std::string(int)>& work,
                  const std::function<void(const TaskEnd&)>& onEnd);
