// Text of the cores (UTF-8 views) as Qt strings.
#pragma once

#include <QString>
#include <string_view>

namespace tarvo::ui {

inline QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace tarvo::ui
