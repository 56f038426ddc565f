// SPDX-License-Identifier: Apache-2.0
#include "widgets/DropdownOption.h"

namespace Tobrin::Pelmora::RC {

// Turns a click on an option into a signal that carries the number found in the option's object
// name. The name is parsed anew on each click, and the signal goes out through one function-local
// static object, so a single connection hears the options of every list.
DropdownOptionEvents &DropdownOption::Events()
{
    static DropdownOptionEvents events;
    return events;
}

std::optional<int> DropdownOption::OptionNumber(const QString &name)
{
    qsizetype start = 0;
    while (start < name.size() && !(name[start] >= u'0' && name[start] <= u'9'))
        ++start;
    if (start == name.size())
        return std::nullopt;
    qsizetype end = start;
    while (end < name.size() && name[end] >= u'0' && name[end] <= u'9')
        ++end;
    bool ok = false;
    // A run of digits can still be too large: "Option 99999999999" makes toInt fail, and the click
    // then emits nothing.
    const int number = name.mid(start, end - start).toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

void DropdownOption::ClickedOnOption()
{
    if (const auto number = OptionNumber(objectName()))
        Q_EMIT Events().OptionSelected(*number);
}

}  // namespace Tobrin::Pelmora::RC
