/*
 * Worker threads draw task numbers from one shared atomic counter, so a slow task holds up only
 * its own thread, and a task that throws still reports its end.
 */
#include "TaskThreads.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

void RunInThreads(int count, int jobs, const std::function<std::string(int)>& work,
                  const std::function<void(const TaskEnd&)>& onEnd) {
  std::atomic<int> next{0};
  std::mutex lock;
  auto worker = [&] {
    for (int task = next++; task < count; task = next++) {
      TaskEnd end;
      end.task = task;
      try {
        end.output = work(task);
        end.finished = true;
      } catch (const std::exception& e) {
        end.output = e.what();
      } catch (...) {
        end.output = "an unknown error";
      }
      const std::lock_guard<std::mutex> guard(lock);
      onEnd(end);
    }
  };
  // 8 jobs for 3 tasks start 3 threads; a single thread is the caller's own, which also covers a
  // count of 0.
  const int threads = std::clamp(jobs, 1, std::max(count, 1));
  if (threads == 1) {
    worker();
    return;
  }
  std::vector<std::thread> pool;
  pool.reserve(static_cast<std::size_t>(threads));
  for (int i = 0; i < threads; ++i) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();
}
