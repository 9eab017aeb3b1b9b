/*
 * Writes a display tree as indented text, one line per object, parents before their children.
 * dumpTree passes one string down through dumpOne, which appends an object's line and then
 * recurses into a container's children at depth + 1. Beyond name and class, a detail appears only
 * when it differs from its plain state, so a short line means an ordinary object.
 */
#include "rt/app/DumpTree.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "rt/core/NumberText.hpp"
#include "rt/display/MovieClip.hpp"

namespace rt {

namespace {

std::string className(const DisplayObject& o) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(o).name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && name) ? name : typeid(o).name();
  // The demangler allocates the name with malloc, so it is freed here, after the copy into out; on
  // failure it is null, which free accepts.
  std::free(name);
  if (out.rfind("rt::", 0) == 0) out.erase(0, 4);
  return out;
}

void dumpOne(const DisplayObject& o, int depth, const DumpOptions& opt, std::string& out) {
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += o.name() + " (" + className(o);
  if (!o.symbolName().empty()) out += " " + o.symbolName();
  out += ")";
  if (const auto* mc = dynamic_cast<const MovieClip*>(&o)) {
    if (mc->totalFrames() > 1) {
      out += " f" + std::to_string(mc->currentFrame()) + "/" + std::to_string(mc->totalFrames());
      if (auto label = mc->currentLabel()) out += " \"" + *label + "\"";
      if (!mc->isPlaying()) out += " stopped";
    }
  }
  if (opt.positions) {
    if (o.x() != 0 || o.y() != 0) out += " @" + numberToText(o.x()) + "," + numberToText(o.y());
    if (o.scaleX() != 1 || o.scaleY() != 1) out += " scale " + numberToText(o.scaleX()) + "," + numberToText(o.scaleY());
    if (o.rotation() != 0) out += " rot " + numberToText(o.rotation());
    if (o.alpha() != 1) out += " alpha " + numberToText(o.alpha());
  }
  if (!o.visible()) out += " hidden";
  if (o.maskedObject()) out += " mask";
  if (const auto* io = dynamic_cast<const InteractiveObject*>(&o); io && !io->mouseEnabled()) out += " nomouse";
  out += "\n";
  // Tested after the line is written: maxDepth 0 still prints the root, 1 adds its children.
  if (depth >= opt.maxDepth) return;
  if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
    for (const auto& child : c->children()) dumpOne(*child, depth + 1, opt, out);
}

}  // namespace

std::string dumpTree(const DisplayObject& root, const DumpOptions& options) {
  std::string out;
  dumpOne(root, 0, options, out);
  return out;
}

}  // namespace rt
