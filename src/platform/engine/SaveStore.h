#pragma once
// Key-value save store over an in-memory cache of one JSON object. Reads and writes touch only the
// cache; Flush writes it out. Getters return the given default when the key is missing or holds
// another type, and say which through the optional wrongType flag (set to false otherwise).
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/ServiceCall.h"
#include "platform/engine/ServiceLog.h"

namespace engine {

// An empty array fits every array getter.
// Limits on what a save may hold, so a hand-edited file can neither blow up on the next write nor make
// the writer recurse: a value nests at most two levels (an array of arrays) and takes at most
// kMaxSaveValueBytes written; members beyond either are dropped when the save is read. A save larger
// than kMaxSaveFileBytes (TextFile.h) is never written.
inline constexpr int kMaxSaveValueDepth = 2;
inline constexpr std::size_t kMaxSaveValueBytes = 1024 * 1024;

enum class SaveValueType { Missing, Int, Float, Bool, String, IntArray, BoolArray, StringArray, EmptyArray, Other };

const char* SaveValueTypeName(SaveValueType type);

class SaveStore {
 public:
  explicit SaveStore(LogSink logger = {});
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;
  virtual ~SaveStore() = default;

  int GetInt(std::string_view key, int defaultValue = 0, bool* wrongType = nullptr) const;
  // Integers are read as floats too.
  float GetFloat(std::string_view key, float defaultValue = 0, bool* wrongType = nullptr) const;
  bool GetBool(std::string_view key, bool defaultValue = false, bool* wrongType = nullptr) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}, bool* wrongType = nullptr) const;
  std::vector<int> GetIntArray(std::string_view key, std::vector<int> defaultValue = {}, bool* wrongType = nullptr) const;
  std::vector<bool> GetBoolArray(std::string_view key, std::vector<bool> defaultValue = {}, bool* wrongType = nullptr) const;
  std::vector<std::string> GetStringArray(std::string_view key, std::vector<std::string> defaultValue = {},
                                          bool* wrongType = nullptr) const;

  void SetInt(std::string_view key, int value);
  // Stored as the shortest decimal that reads back as the same float (0.307f is written 0.307).
  // Non-finite values cannot be written as JSON and are stored as null (read back as the default).
  void SetFloat(std::string_view key, float value);
  void SetBool(std::string_view key, bool value);
  void SetString(std::string_view key, std::string_view value);
  void SetIntArray(std::string_view key, const std::vector<int>& values);
  void SetBoolArray(std::string_view key, const std::vector<bool>& values);
  void SetStringArray(std::string_view key, const std::vector<std::string>& values);

  SaveValueType TypeOf(std::string_view key) const;
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the cache. A failed write logs "Exception when store cached file: <error>" and is tried
  // once more; false when both attempts failed (the previous save is left as it was). Nothing is
  // written, and false returned, while writing is blocked or the save would exceed its cap.
  bool Flush();
  // Removes the persisted save (and its backup); the cache is left as it is. Nothing is removed while
  // writing is blocked.
  virtual void DeleteSaveFile() = 0;

  // Why this store does not write (the save is another run's, or could not be read); empty when it does.
  const std::string& WriteBlockedReason() const { return blocked_; }

  // The cache as it would be written.
  std::string Serialize() const;
  const nlohmann::json& Cache() const { return cache_; }
  void SetLogger(LogSink logger) { logger_ = OrStderr(std::move(logger)); }

 protected:
  // Persists text; on failure returns false with a readable reason in error.
  virtual bool WriteCache(const std::string& text, std::string& error) = 0;
  // Parses text as the whole save. On failure returns false with the reason (and the byte
  // position for parse errors) in error, and leaves out untouched.
  // Members nested deeper than kMaxSaveValueDepth are left out of out; their keys go to tooDeep.
  static bool ParseSave(std::string_view text, nlohmann::json& out, std::string& error,
                        std::vector<std::string>* tooDeep = nullptr);
  void ReplaceCache(nlohmann::json cache) { cache_ = std::move(cache); }
  void Log(std::string_view line) const { logger_(line); }
  void BlockWrites(std::string reason) { blocked_ = std::move(reason); }
  // Drops the members over the depth or size limit, each with a log line naming source and key.
  void DropOversizedMembers(nlohmann::json& save, std::string_view source) const;
  void ReportTooDeep(const std::vector<std::string>& keys, std::string_view source) const;

 private:
  const nlohmann::json* Find(std::string_view key) const;
  void Set(std::string_view key, nlohmann::json value);

  nlohmann::json cache_ = nlohmann::json::object();
  LogSink logger_;
  std::string blocked_;
  bool reportedBlocked_ = false;
};

// Keeps the "file" in memory: counts writes and keeps the last text written.
// Recorded calls: "Write" per write attempt (text = what was to be written, value = 1 if it
// succeeded, 0 if it failed) and "DeleteSaveFile".
class MemorySaveStore : public SaveStore {
 public:
  explicit MemorySaveStore(LogSink logger = {}) : SaveStore(std::move(logger)) {}

  // Loads text as if it were the file found at start-up; a broken text is logged (naming source)
  // and the cache starts empty. Returns whether the text was used.
  bool LoadText(std::string_view text, std::string_view source = "memory");

  void DeleteSaveFile() override;

  int WriteCount() const { return writeCount_; }
  bool HasFile() const { return hasFile_; }
  const std::string& WrittenText() const { return written_; }
  // The next n writes fail with the given reason.
  void FailNextWrites(int n, std::string reason = "simulated write failure");
  const CallLog& Calls() const { return calls_; }

 protected:
  bool WriteCache(const std::string& text, std::string& error) override;

 private:
  int writeCount_ = 0;
  bool hasFile_ = false;
  std::string written_;
  int failuresLeft_ = 0;
  std::string failureReason_;
  CallLog calls_;
};

}  // namespace engine
