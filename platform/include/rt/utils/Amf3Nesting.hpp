#pragma once
// How deep an AMF3 value may nest, one rule for the reader and the writer, so
// that whatever a load accepts, a save can write.
//
// The containers are lists, records, vectors and dictionaries. A value's depth
// is the number of containers around it (the outermost value is at depth 0); its
// height is 0 for anything else and 1 + its tallest member's height for a
// container ([] is 1, [[]] is 2). A value shared by reference counts its full
// height wherever it is referenced, so no walk of the tree (a copy, its text, a
// writer) goes deeper than the bytes are allowed to say. A value at depth d of
// height h nests too deep when d + h > maxDepth: a tree may be kMaxDepth lists
// tall, and no container may sit inside kMaxDepth others.
namespace rt::amf3 {

inline constexpr int kMaxDepth = 64;
// A record read as a saved game (Amf3Reader::readRecord) goes this deep into one
// of its members nested past kMaxDepth, so that only that member is dropped;
// anything deeper refuses the whole value, and the read's work and stack stay bounded.
inline constexpr int kMaxDroppedDepth = 2 * kMaxDepth;

constexpr bool nestsTooDeep(int depth, int height, int maxDepth) { return depth + height > maxDepth; }

}  // namespace rt::amf3
