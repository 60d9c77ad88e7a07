// Hints never show as tips: the hint of the control under the pointer becomes the
// application's hint text, and the sink (the form's status line) hears of every change.
#pragma once

#include <functional>
#include <string>

namespace controls {

using HintSink = std::function<void(const std::string& hint)>;

// The sink runs (through Dispatch) whenever the current hint text changes; moving from a
// control with a hint onto one without gives an empty text, moving between controls without
// hints gives nothing. Only real moves count: a release of a drag over another control
// changes the hint at the pointer's first move away from where it came up. Tool tips are
// swallowed application-wide once any control exists.
void SetHintSink(HintSink sink);
// The hint of the control under the pointer as last tracked.
const std::string& CurrentHint();

}  // namespace controls
