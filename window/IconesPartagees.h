#pragma once

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

namespace orvalis {

// The application's style, unchanged but for its standard icons, made once
// and shared. Qt keys the scaled pixmaps of an icon in QPixmapCache by the
// icon's own serial number, so every dialog's fresh "OK" and "Annuler"
// icons would leave pixmaps there that nobody asks for again: a day of
// questions grew the program by about 100 kB a round.
class IconesPartagees : public QProxyStyle
{
    Q_OBJECT

public:
    explicit IconesPartagees(QStyle *base);

    QIcon standardIcon(StandardPixmap icone, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    // Puts the application under this style, once.
    static void installer();

private:
    mutable QHash<int, QIcon> m_icones;
};

} // namespace orvalis
