#pragma once
// Words printed on a piece of art rather than laid over it: on a box of their
// own colour, and, when asked, drawn only while the art stands upright, as the
// name on a sticker reads. Pieces lying turned (as the fryer lays a batch) then
// show none, so a basket of them is no jumble of words.
#include <cstdint>
#include <optional>

#include "rt/geom/Matrix.hpp"
#include "rt/text/TextField.hpp"

namespace assets {

class PrintedText : public rt::TextField {
 public:
  PrintedText(const rt::MakeKey& key, std::optional<uint32_t> background, bool upright)
      : TextField(key), background_(background), upright_(upright) {}

  // Whether the words show through `toSurface`, the matrix from their space to
  // the picture: always, unless printed upright and turned or mirrored there.
  bool showsThrough(const rt::Matrix& toSurface) const {
    const rt::Matrix& m = toSurface;
    return !upright_ || (m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0);
  }
  void renderContent(rt::RenderState& state) const override;

 private:
  std::optional<uint32_t> background_;
  bool upright_;
};

}  // namespace assets
