#pragma once
// Reads one AMF3 value. Its input comes from outside (backup files, damaged
// saves), so every length and reference is checked against the bytes left and
// the reference tables, nesting, the number of items and the text are limited
// (a value shared by reference counts wherever it is referenced, so whatever
// walks the result stays within the limits too), and a bad file ends in an
// error: never a crash, a hang or a huge allocation. The whole value is checked
// against the limits before any of it is built, so refusing a file costs about
// as much as reading its bytes, whatever copies its references would make.
//
// Readable: every marker from 0x00 to 0x11 except XML. Arrays keep their dense
// part in Array::items and named members in Array::named; typed objects are read
// as plain objects; vectors become arrays; dictionaries with text or number keys
// become objects. Externalizable objects, XML, object-keyed dictionaries and
// cyclic references are refused.
//
// Nesting is limited as the writer limits it (Amf3Nesting.hpp): whatever reads
// also writes. A saved game is read with readRecord, which drops just the
// members of the record that nest too deep, so one damaged key does not cost the
// rest of the file, and none is kept to make every later save fail.
#include <cstddef>
#include <string>
#include <vector>

#include "rt/utils/Amf3Nesting.hpp"
#include "rt/utils/ByteArray.hpp"

namespace rt {

class Value;

class Amf3Reader {
 public:
  struct Limits {
    int maxDepth = amf3::kMaxDepth;                     // nested arrays, objects, vectors, dictionaries
    int maxDroppedDepth = amf3::kMaxDroppedDepth;       // how deep readRecord reads a member it drops
    std::size_t maxItems = std::size_t{1} << 20;        // values in one read, elements included
    std::size_t maxTextBytes = std::size_t{64} << 20;   // text produced, references included
  };

  explicit Amf3Reader(ByteArray& in) : Amf3Reader(in, Limits{}) {}
  Amf3Reader(ByteArray& in, Limits limits) : in_(in), limits_(limits) {}
  // Reads at in.position and moves it past the value. EOFError on input cut
  // short, ArgumentError on anything else malformed; in either case the position
  // stays where it was.
  Value read();
  // What read() checks before it builds anything: throws just what read() would,
  // builds nothing and leaves the position. A value that passes here always
  // builds, so read() fails exactly where check() does.
  void check() const;
  // As read(), for a record whose members may each be damaged (a saved game): a
  // member of the outermost record (an object or a dictionary) that nests deeper
  // than maxDepth is left out and its name added to `tooDeep`, in the order the
  // members came, as long as it nests no deeper than maxDroppedDepth; anything
  // deeper fails as read() does, and a value that is not a record reads as read()
  // reads it. `tooDeep` is replaced only when the read succeeds.
  Value readRecord(std::vector<std::string>& tooDeep);
  // What readRecord() checks first, as check() is for read().
  void checkRecord() const;

 private:
  ByteArray& in_;
  Limits limits_;
};

}  // namespace rt
