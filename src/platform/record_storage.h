#pragma once
// Record storage: each registered record is kept whole as a tree and written atomically.

#include <string>
#include <string_view>

#include "platform/tree.h"

namespace platform {

// A record that storage keeps. Storage calls these hooks; the record never writes itself.
class StoredRecord {
 public:
  virtual ~StoredRecord() = default;

  // Fills an empty tree with the whole record.
  virtual void Save(Tree& out) const = 0;

  // Adopts a stored tree. Returns "" when adopted; otherwise why the tree is unfit (a field of the
  // wrong kind, say), in which case the record is left exactly as it was.
  virtual std::string Load(const Tree& stored) = 0;
};

class RecordStorage {
 public:
  virtual ~RecordStorage() = default;

  // The record stays referenced for the storage's lifetime.
  virtual void Register(std::string_view name, StoredRecord& record) = 0;

  // Writes every registered record. After a crash at any moment, the previous or the new state
  // loads. False when the write failed; the previous state is then kept untouched.
  virtual bool Save() = 0;

  // Reads every registered record and hands it to its Load hook. A stored copy that cannot be
  // read or is refused by the hook is set aside under another name and the last good copy is
  // tried; a record with no usable copy keeps its defaults.
  virtual void Load() = 0;
};

}  // namespace platform
