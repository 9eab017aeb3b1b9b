#pragma once
// The platform's own diagnostics (a corrupt save set aside, a missing font, an
// audio device that would not open). Lines go to the attached sinks; with none
// attached, warnings and errors go to standard error.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace rt::log {

enum class Level { Debug, Info, Warn, Error };
using Sink = std::function<void(Level, std::string_view)>;

// Returns an id for removeSink.
int addSink(Sink sink);
void removeSink(int id);
// Standard error gets warnings and errors while no sink is attached; tests may silence it.
void setStderrFallback(bool on);
void write(Level level, std::string_view message);

template <class... A>
void debug(fmt::format_string<A...> f, A&&... a) { write(Level::Debug, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void info(fmt::format_string<A...> f, A&&... a) { write(Level::Info, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void warn(fmt::format_string<A...> f, A&&... a) { write(Level::Warn, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void error(fmt::format_string<A...> f, A&&... a) { write(Level::Error, fmt::format(f, std::forward<A>(a)...)); }

}  // namespace rt::log
