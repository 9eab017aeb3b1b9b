#pragma once
// The save-slot backup file: one zlib stream (RFC 1950) holding one AMF3 value,
// an anonymous object with every member of the slot's record plus "gameSKU".
// Restoring is all or nothing: the record is checked before anything is
// written, and the slot is put back as it was if the write fails.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "rt/core/Value.hpp"

namespace marrowby::api::utils {

// A member a restorable record must hold, of the given kind; `mustBeTrue` also
// refuses a value that tests false (a slot whose rank is 0 is an empty slot),
// and `accepts`, when given, refuses a value out of its range.
struct RequiredMember {
  std::string name;
  rt::ValueKind kind;
  bool mustBeTrue = false;
  bool (*accepts)(const rt::Value&) = nullptr;
};

enum class RestoreOutcome { Success, Invalid, Failure };

// The game's check of a record before it is stored: answers the record with
// every value the game could not use brought into range.
using RecordRepair = std::function<rt::Value(const rt::Value& record)>;

// The file's bytes for a record. rt errors pass through (a record that cannot
// be written, such as an absent one).
std::vector<std::uint8_t> encodeBackup(const rt::Value& record);
// The value inside a file; rt::Error (IOError, ArgumentError, EOFError ...) for
// bytes that are not one zlib stream or do not hold exactly one AMF3 value. A
// key of the record nested too deep for any save to write is left out, with a
// logged line, and the rest is read (Amf3Reader::readRecord).
rt::Value decodeBackup(std::span<const std::uint8_t> file);
// Whether a decoded value is a backup of this game that holds every required member.
bool isRestorable(const rt::Value& record, const std::string& gameSKU, const std::vector<RequiredMember>& required);
// The whole restore of a file into the shared object named prefix + slot:
// Invalid for another game's file or a record without the required members, or
// with one out of range (nothing written); Failure for damaged bytes or a write the storage refused
// (the slot keeps what it held); Success once the record is stored. The
// merged record goes through `repair`, when given, before it is stored. A refused
// or failed restore is logged with its reason. Never throws.
RestoreOutcome restoreBackup(std::span<const std::uint8_t> file, const std::string& prefix, double slot,
                             const std::string& directory, const std::vector<RequiredMember>& required,
                             const RecordRepair& repair = {});

}  // namespace marrowby::api::utils
