/*
 * Keeps each standard icon from its first optionless request and returns that same QIcon
 * afterwards, once installer() has wrapped the current style.
 */
#include "IconesPartagees.h"

#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

namespace orvalis {

IconesPartagees::IconesPartagees(QStyle *base) : QProxyStyle(base) {}

QIcon IconesPartagees::standardIcon(StandardPixmap icone, const QStyleOption *option, const QWidget *widget) const
{
    // An option may carry what the icon depends on; those are not shared.
    if (option)
        return QProxyStyle::standardIcon(icone, option, widget);
    const Qt::LayoutDirection sens = widget ? widget->layoutDirection() : QGuiApplication::layoutDirection();
    // The low bit holds the direction: icon 5 gives key 10 left to right, 11 right to left.
    const int cle = int(icone) * 2 + (sens == Qt::RightToLeft);
    auto trouve = m_icones.constFind(cle);
    if (trouve == m_icones.constEnd())
        trouve = m_icones.insert(cle, QProxyStyle::standardIcon(icone, nullptr, widget));
    return *trouve;
}

void IconesPartagees::installer()
{
    if (qobject_cast<IconesPartagees *>(QApplication::style()))
        return;
    // A fresh base is created by name, because setStyle() deletes the style it replaces.
    if (QStyle *base = QStyleFactory::create(QApplication::style()->name()))
        QApplication::setStyle(new IconesPartagees(base));
}

} // namespace orvalis
