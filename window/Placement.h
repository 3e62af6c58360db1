#pragma once

#include <QRect>
#include <QString>

namespace orvalis {

// A control of the window's fixed layout: its name, which the tests and the
// screen reader's tree find it by, and its place.
template<typename W>
W *placer(W *widget, const QString &nom, const QRect &geometrie)
{
    widget->setObjectName(nom);
    widget->setGeometry(geometrie);
    return widget;
}

} // namespace orvalis
