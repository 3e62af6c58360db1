#include "SessionGraphique.h"

#include <QThread>

#include <xcb/xcb.h>

using namespace Qt::StringLiterals;

namespace orvalis {

ConnexionX11::ConnexionX11(const QString &affichage)
{
    const QByteArray nom = affichage.toLocal8Bit();
    m_connexion = xcb_connect(nom.constData(), nullptr);
    // A server whose last client has just left resets, and may refuse a
    // connection at that moment: once more, a little later, before saying
    // that it does not answer.
    if (xcb_connection_has_error(m_connexion) != 0) {
        xcb_disconnect(m_connexion);
        QThread::msleep(100);
        m_connexion = xcb_connect(nom.constData(), nullptr);
    }
}

ConnexionX11::~ConnexionX11()
{
    xcb_disconnect(m_connexion); // also for a connection in error, which xcb_connect allocates
}

bool ConnexionX11::ouverte() const
{
    return xcb_connection_has_error(m_connexion) == 0;
}

QString sansSessionGraphique(const LigneDeCommande &ligne, const QProcessEnvironment &environnement,
                             const std::function<bool(const QString &)> &repond)
{
    const QString demandees =
        !ligne.plateforme.isEmpty() ? ligne.plateforme : environnement.value(u"QT_QPA_PLATFORM"_s);
    QStringList plateformes;
    for (const QString &plateforme : demandees.split(u';', Qt::SkipEmptyParts))
        plateformes << plateforme.section(u':', 0, 0).trimmed().toLower(); // "xcb:argument=..."
    plateformes.removeAll(QString());
    if (plateformes.isEmpty())
        plateformes = {u"wayland"_s, u"xcb"_s};

    QString muet; // an X display named but silent
    for (const QString &plateforme : std::as_const(plateformes)) {
        if (plateforme.startsWith(u"wayland"_s)) {
            if (!environnement.value(u"WAYLAND_DISPLAY"_s).isEmpty())
                return {};
        } else if (plateforme == u"xcb"_s) {
            const QString affichage =
                !ligne.affichage.isEmpty() ? ligne.affichage : environnement.value(u"DISPLAY"_s);
            if (affichage.isEmpty())
                continue;
            if (repond(affichage))
                return {};
            if (muet.isEmpty())
                muet = affichage;
        } else {
            return {}; // needs no display, or is not ours to judge
        }
    }
    const QString pourquoi = muet.isEmpty()
        ? u"orvalis : pas d'affichage graphique (DISPLAY ou WAYLAND_DISPLAY) : "_s
        : u"orvalis : l'affichage graphique « %1 » ne répond pas : "_s.arg(muet);
    return pourquoi + u"le programme a besoin d'une session graphique.\n"
                      u"Sans affichage, « orvalis --help » dit ce qui reste possible.\n"_s;
}

} // namespace orvalis
