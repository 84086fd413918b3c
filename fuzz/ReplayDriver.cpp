// A main() for the fuzz targets in builds without libFuzzer (the g++ test build). It replays every
// input it is given (files, or the files in directories), then, for -max_total_time seconds, feeds
// mutations of them: bit flips, byte changes, inserts, erases, copies, dictionary tokens and splices,
// from a fixed seed so a run can be repeated. It takes the libFuzzer options the scripts pass
// (-max_total_time, -max_len, -timeout, -dict, -artifact_prefix, -seed; others are ignored) and prints
// the same final count, so a crash, a failed check or a hang fails the run and leaves its input behind.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
// The sanitizers' runtime, when the build has one: it calls back before it ends the program.
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)());

namespace {

using Bytes = std::vector<std::uint8_t>;

// What the handlers write out when an input ends the program: kept in fixed storage, because a
// signal handler may not allocate.
constexpr std::size_t kPathCap = 4096;
char g_crashPath[kPathCap] = "";
char g_timeoutPath[kPathCap] = "";
const std::uint8_t* g_current = nullptr;
std::size_t g_currentSize = 0;
volatile std::sig_atomic_t g_written = 0;

void WriteAll(int fd, const void* data, std::size_t size) {
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, p, size);
    if (n <= 0) return;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
}

void WriteCurrentInput(const char* path) {
  if (g_written || path[0] == '\0') return;
  g_written = 1;
  int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    if (g_current != nullptr) WriteAll(fd, g_current, g_currentSize);
    ::close(fd);
  }
  static const char kNote[] = "Test unit written to ";
  WriteAll(2, kNote, sizeof kNote - 1);
  WriteAll(2, path, std::strlen(path));
  WriteAll(2, "\n", 1);
}

void OnDeath() { WriteCurrentInput(g_crashPath); }

void OnSignal(int sig) {
  WriteCurrentInput(sig == SIGALRM ? g_timeoutPath : g_crashPath);
  if (sig == SIGALRM) {
    static const char kHang[] = "==replay== ERROR: libFuzzer: timeout (an input ran too long)\n";
    WriteAll(2, kHang, sizeof kHang - 1);
    ::_exit(70);
  }
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

struct Options {
  double seconds = 0;
  std::size_t maxLen = 4096;
  unsigned timeout = 0;
  std::uint64_t seed = 1;
  std::string artifactPrefix;
  std::string dict;
  std::vector<std::string> inputs;
};

// A libFuzzer dictionary: one "token" per line, with \\, \" and \xNN escapes; # starts a comment.
std::vector<Bytes> ReadDictionary(const std::string& path) {
  std::vector<Bytes> tokens;
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "replay: cannot read the dictionary %s\n", path.c_str());
    std::exit(2);
  }
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    std::size_t open = line.find('"');
    std::size_t close = line.rfind('"');
    if (line.empty() || line[0] == '#' || open == std::string::npos) continue;
    if (close <= open) {
      std::fprintf(stderr, "replay: %s:%d: a token without its closing quote\n", path.c_str(), lineNo);
      std::exit(2);
    }
    Bytes token;
    for (std::size_t i = open + 1; i < close; ++i) {
      char c = line[i];
      if (c == '\\' && i + 1 < close) {
        char e = line[++i];
        if (e == 'x' && i + 2 < close) {
          token.push_back(static_cast<std::uint8_t>(std::strtoul(line.substr(i + 1, 2).c_str(), nullptr, 16)));
          i += 2;
        } else {
          token.push_back(static_cast<std::uint8_t>(e));
        }
      } else {
        token.push_back(static_cast<std::uint8_t>(c));
      }
    }
    if (!token.empty()) tokens.push_back(std::move(token));
  }
  return tokens;
}

bool ReadFile(const std::filesystem::path& path, Bytes& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

std::vector<Bytes> ReadInputs(const Options& o) {
  std::vector<std::filesystem::path> files;
  for (const std::string& arg : o.inputs) {
    std::error_code ec;
    if (std::filesystem::is_directory(arg, ec)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(arg, ec)) {
        if (entry.is_regular_file(ec)) files.push_back(entry.path());
      }
    } else if (std::filesystem::is_regular_file(arg, ec)) {
      files.emplace_back(arg);
    } else {
      std::fprintf(stderr, "replay: %s is neither a file nor a directory\n", arg.c_str());
      std::exit(2);
    }
  }
  std::sort(files.begin(), files.end());  // the same order on every machine
  std::vector<Bytes> inputs;
  for (const auto& f : files) {
    Bytes b;
    if (!ReadFile(f, b)) {
      std::fprintf(stderr, "replay: cannot read %s\n", f.c_str());
      std::exit(2);
    }
    if (b.size() > o.maxLen) b.resize(o.maxLen);
    inputs.push_back(std::move(b));
  }
  return inputs;
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&](std::string_view name) -> const char* {
      return a.substr(0, name.size()) == name ? argv[i] + name.size() : nullptr;
    };
    if (const char* v = value("-max_total_time=")) {
      o.seconds = std::atof(v);
    } else if (const char* v = value("-max_len=")) {
      o.maxLen = static_cast<std::size_t>(std::strtoull(v, nullptr, 10));
    } else if (const char* v = value("-timeout=")) {
      o.timeout = static_cast<unsigned>(std::strtoul(v, nullptr, 10));
    } else if (const char* v = value("-seed=")) {
      o.seed = std::strtoull(v, nullptr, 10);
    } else if (const char* v = value("-artifact_prefix=")) {
      o.artifactPrefix = v;
    } else if (const char* v = value("-dict=")) {
      o.dict = v;
    } else if (!a.empty() && a[0] == '-') {
      // Options only libFuzzer acts on (-rss_limit_mb, -print_final_stats, ...).
    } else {
      o.inputs.emplace_back(a);
    }
  }
  if (o.maxLen == 0) o.maxLen = 1;
  return o;
}

class Mutator {
 public:
  Mutator(std::uint64_t seed, const std::vector<Bytes>& dict, std::size_t maxLen)
      : rng_(seed), dict_(dict), maxLen_(maxLen) {}

  // One to four edits of a copy of `base`, sometimes spliced with `other`.
  Bytes Mutate(const Bytes& base, const Bytes& other) {
    Bytes b = base;
    int edits = 1 + static_cast<int>(Below(4));
    for (int e = 0; e < edits; ++e) Edit(b, other);
    if (b.size() > maxLen_) b.resize(maxLen_);
    return b;
  }

 private:
  std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(rng_() % n); }

  void Edit(Bytes& b, const Bytes& other) {
    switch (Below(8)) {
      case 0:  // flip a bit
        if (!b.empty()) b[Below(b.size())] ^= static_cast<std::uint8_t>(1u << Below(8));
        break;
      case 1:  // any byte
        if (!b.empty()) b[Below(b.size())] = static_cast<std::uint8_t>(Below(256));
        break;
      case 2: {  // a run of one byte: deep nesting, long numbers
        std::size_t at = Below(b.size() + 1);
        std::size_t n = 1 + Below(b.empty() ? 8 : 64);
        std::uint8_t c = b.empty() ? static_cast<std::uint8_t>(Below(256)) : b[Below(b.size())];
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), n, c);
        break;
      }
      case 3: {  // erase a range
        if (b.empty()) break;
        std::size_t at = Below(b.size());
        std::size_t n = 1 + Below(std::min<std::size_t>(b.size() - at, 16));
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
        break;
      }
      case 4: {  // copy a range elsewhere
        if (b.empty()) break;
        std::size_t from = Below(b.size());
        std::size_t n = 1 + Below(std::min<std::size_t>(b.size() - from, 32));
        Bytes piece(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(from + n));
        std::size_t to = Below(b.size() + 1);
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(to), piece.begin(), piece.end());
        break;
      }
      case 5:
      case 6: {  // a token of the format, inserted or written over
        if (dict_.empty()) {
          if (!b.empty()) b[Below(b.size())] = static_cast<std::uint8_t>("0123456789-.e\n,:{}[]\""[Below(21)]);
          break;
        }
        const Bytes& t = dict_[Below(dict_.size())];
        std::size_t at = Below(b.size() + 1);
        if (Below(2) == 0 || at + t.size() > b.size()) {
          b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), t.begin(), t.end());
        } else {
          std::copy(t.begin(), t.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        }
        break;
      }
      default: {  // splice: the head of this input, the tail of another
        if (other.empty()) break;
        std::size_t cut = Below(b.size() + 1);
        std::size_t from = Below(other.size());
        b.resize(cut);
        b.insert(b.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
        break;
      }
    }
  }

  std::mt19937_64 rng_;
  const std::vector<Bytes>& dict_;
  std::size_t maxLen_;
};

void Run(const Bytes& input, unsigned timeout) {
  g_current = input.data();
  g_currentSize = input.size();
  if (timeout > 0) ::alarm(timeout);
  LLVMFuzzerTestOneInput(input.data(), input.size());
  if (timeout > 0) ::alarm(0);
}

}  // namespace

int main(int argc, char** argv) {
  Options o = ParseOptions(argc, argv);
  std::string crash = o.artifactPrefix + "crash-input";
  std::string hang = o.artifactPrefix + "timeout-input";
  if (crash.size() >= kPathCap || hang.size() >= kPathCap) {
    std::fprintf(stderr, "replay: the artifact prefix is too long\n");
    return 2;
  }
  std::memcpy(g_crashPath, crash.c_str(), crash.size() + 1);
  std::memcpy(g_timeoutPath, hang.c_str(), hang.size() + 1);
  if (__sanitizer_set_death_callback != nullptr) __sanitizer_set_death_callback(OnDeath);
  for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGALRM}) std::signal(sig, OnSignal);

  if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
  std::vector<Bytes> dict;
  if (!o.dict.empty()) dict = ReadDictionary(o.dict);
  std::vector<Bytes> pool = ReadInputs(o);

  std::uint64_t units = 0;
  for (const Bytes& input : pool) {
    Run(input, o.timeout);
    ++units;
  }
  std::fprintf(stderr, "replay: %zu inputs ran\n", pool.size());

  if (o.seconds > 0) {
    if (pool.empty()) pool.emplace_back();
    Mutator mutator(o.seed, dict, o.maxLen);
    std::mt19937_64 pick(o.seed ^ 0x9e3779b97f4a7c15ull);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(o.seconds);
    const std::size_t seeds = pool.size();
    while (std::chrono::steady_clock::now() < end) {
      const Bytes& base = pool[pick() % pool.size()];
      const Bytes& other = pool[pick() % pool.size()];
      Bytes input = mutator.Mutate(base, other);
      Run(input, o.timeout);
      ++units;
      // A few mutants join the pool so that edits can pile up; the seeds always stay.
      if (pick() % 16 == 0) {
        if (pool.size() < seeds + 256) {
          pool.push_back(std::move(input));
        } else {
          pool[seeds + pick() % 256] = std::move(input);
        }
      }
    }
  }
  std::fprintf(stderr, "stat::number_of_executed_units: %llu\n", static_cast<unsigned long long>(units));
  return 0;
}
