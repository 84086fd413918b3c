/*
 * Runs numbered tasks in forked children and collects each child's text through its own pipe.
 * RunInProcesses keeps up to the allowed number of children going, polls their pipes and takes end
 * of file as the end of a task; Reap then waits for the child and onEnd gets the result. The
 * parent has to keep reading, since a child blocks in write when its pipe is full.
 */
#include "ProcessPool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <vector>

namespace {

struct Child {
  int task = 0;
  pid_t pid = -1;
  int fd = -1;
  std::string output;
};

// One write may take only part of the text, so the loop goes on from what was accepted and repeats
// a call interrupted by a signal.
void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

bool Start(int task, const std::function<std::string(int)>& work, std::vector<Child>& running) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  // Whatever is buffered would otherwise be written twice.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  if (pid == 0) {
    ::close(fds[0]);
    WriteAll(fds[1], work(task));
    ::close(fds[1]);
    ::_exit(0);
  }
  ::close(fds[1]);
  // The parent's copy of the write end is closed by now; while it stayed open, the read end would
  // not report end of file.
  running.push_back(Child{task, pid, fds[0], {}});
  return true;
}

TaskEnd Reap(Child& child) {
  ::close(child.fd);
  TaskEnd end;
  end.task = child.task;
  end.output = std::move(child.output);
  int raw = 0;
  while (::waitpid(child.pid, &raw, 0) < 0 && errno == EINTR) {
  }
  end.exited = WIFEXITED(raw);
  end.status = end.exited ? WEXITSTATUS(raw) : (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
  return end;
}

}  // namespace

bool RunInProcesses(int count, int jobs, const std::function<std::string(int)>& work,
                    const std::function<void(const TaskEnd&)>& onEnd) {
  if (jobs < 1) jobs = 1;
  std::vector<Child> running;
  int next = 0;
  // After a failed start no further task is tried, but children already running are still read to
  // their end.
  bool startedAll = true;
  while (next < count || !running.empty()) {
    while (startedAll && next < count && static_cast<int>(running.size()) < jobs) {
      if (!Start(next, work, running)) {
        startedAll = false;
        break;
      }
      ++next;
    }
    if (running.empty()) break;
    std::vector<pollfd> fds;
    for (const Child& c : running) fds.push_back(pollfd{c.fd, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      startedAll = false;
      break;
    }
    // Going from last to first keeps the indexes of fds and running matched while entries are
    // erased.
    for (std::size_t i = running.size(); i-- > 0;) {
      if (fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(running[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        running[i].output.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      onEnd(Reap(running[i]));
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // Children still running after a failure are waited for, so none is left behind.
  for (Child& c : running) onEnd(Reap(c));
  for (; next < count; ++next) onEnd(TaskEnd{next, {}, false, 0});
  return startedAll;
}
