// The window's texts come from the transfer utility's one message table.
#pragma once
#include <QString>
#include <string>
#include <vector>

#include "tarvo/common/transfer_strings.h"

namespace tarvo::xfer {

/// Message `id` of the table, its placeholders filled from `args`, for a widget.
inline QString uiText(int id, const std::vector<std::string>& args = {}) {
    return QString::fromStdString(transferMessage(id, args));
}

}  // namespace tarvo::xfer
