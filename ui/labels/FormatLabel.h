#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "foundation/util/TextFormat.h"

// Turns values into text through a composite format and hands the text on
// (typically to a label's text setter bound in the template).
class FormatLabel : public engine::Cloneable<FormatLabel> {
  public:
    FormatLabel() { receivesFrameCalls_ = false; }
    // The copy keeps the format; listeners belong to whoever subscribed and are not copied.
    FormatLabel(const FormatLabel& other) : Cloneable(other), formatString(other.formatString) {
        receivesFrameCalls_ = false;
    }

    std::string formatString;
    engine::Event<const std::string&> formattedEvent;

    // Each throws Halvorn::FormatException when the format names an argument
    // that is not given.
    void Format(const FormatArg& value) { OnFormatted(TextFormat::Format(formatString, {value})); }
    void Format(const std::vector<FormatArg>& values) {
        OnFormatted(TextFormat::Format(formatString, values));
    }
    void FormatFloat(float value) { Format(FormatArg(value)); }
    void OnFormatted(const std::string& formattedString) { formattedEvent.Invoke(formattedString); }
};
