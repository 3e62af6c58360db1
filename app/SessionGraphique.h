#pragma once

#include "LigneDeCommande.h"

#include <QProcessEnvironment>
#include <QString>

#include <functional>

struct xcb_connection_t;

namespace orvalis {

// A connection to the X server at `affichage` (":0", "hote:1.0"), opened as
// Qt's X11 platform opens it (xcb, with the XAUTHORITY cookie): whether the
// window will find its server. About 0.1 ms on a local server (0.1 s more
// when it refuses: it is asked twice). Held until destroyed, that is until
// Qt has its own: an X server with no other client (Xvfb without a window
// manager) resets when its last client leaves, which would keep Qt's
// connection waiting some 50 ms, or refuse it.
class ConnexionX11
{
public:
    explicit ConnexionX11(const QString &affichage);
    ~ConnexionX11();
    ConnexionX11(const ConnexionX11 &) = delete;
    ConnexionX11 &operator=(const ConnexionX11 &) = delete;

    bool ouverte() const;

private:
    xcb_connection_t *m_connexion;
};

// Why the window cannot open, before QApplication tries and aborts: the
// French lines for standard error, or empty when the platform that Qt will
// pick has its display (or needs none: offscreen, minimal, vnc...). The
// platforms are those of -platform, else QT_QPA_PLATFORM, else Qt's own
// choice (Wayland when WAYLAND_DISPLAY is set, X11 otherwise), tried in turn
// as Qt tries them. `repond` says whether an X display has its server
// (a ConnexionX11 the caller keeps).
QString sansSessionGraphique(const LigneDeCommande &ligne, const QProcessEnvironment &environnement,
                             const std::function<bool(const QString &)> &repond);

} // namespace orvalis
