#include "IndicationsFenetre.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace orvalis::IndicationsFenetre {

namespace {

// The Motif hints, as their five 32-bit fields.
constexpr uint32_t mwmFonctions = 1u << 0, mwmDecorations = 1u << 1;
constexpr uint32_t fonctionMinimiser = 1u << 3, fonctionFermer = 1u << 5;
constexpr uint32_t decorationBord = 1u << 1, decorationTitre = 1u << 3, decorationMenu = 1u << 4,
                   decorationMinimiser = 1u << 5;

xcb_atom_t atome(xcb_connection_t *connexion, const char *nom)
{
    const xcb_intern_atom_cookie_t demande = xcb_intern_atom(connexion, 0, uint16_t(std::strlen(nom)), nom);
    xcb_intern_atom_reply_t *reponse = xcb_intern_atom_reply(connexion, demande, nullptr);
    const xcb_atom_t a = reponse ? reponse->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reponse);
    return a;
}

// A property of 32-bit values of `fenetre`; empty when it is not there, or
// when the window is not.
std::vector<uint32_t> valeurs(xcb_connection_t *connexion, xcb_window_t fenetre, xcb_atom_t propriete,
                              xcb_atom_t type, uint32_t longueur)
{
    const xcb_get_property_cookie_t demande = xcb_get_property(connexion, 0, fenetre, propriete, type, 0, longueur);
    xcb_get_property_reply_t *reponse = xcb_get_property_reply(connexion, demande, nullptr);
    std::vector<uint32_t> lues;
    if (reponse && reponse->format == 32) {
        const auto *debut = static_cast<const uint32_t *>(xcb_get_property_value(reponse));
        lues.assign(debut, debut + xcb_get_property_value_length(reponse) / 4);
    }
    std::free(reponse);
    return lues;
}

xcb_window_t racineDe(xcb_connection_t *connexion, xcb_window_t fenetre)
{
    xcb_get_geometry_reply_t *reponse = xcb_get_geometry_reply(connexion, xcb_get_geometry(connexion, fenetre), nullptr);
    const xcb_window_t racine = reponse ? reponse->root : xcb_window_t(XCB_WINDOW_NONE);
    std::free(reponse);
    return racine;
}

} // namespace

void fenetreFixe(QWidget &fenetre)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *connexion = x11->connection();
    const xcb_atom_t motif = atome(connexion, "_MOTIF_WM_HINTS");
    if (motif == XCB_ATOM_NONE)
        return;
    // Functions without move, resize or maximise; decorations without the maximise button.
    const std::array<uint32_t, 5> indications = {
        mwmFonctions | mwmDecorations,
        fonctionMinimiser | fonctionFermer,
        decorationBord | decorationTitre | decorationMenu | decorationMinimiser,
        0,
        0,
    };
    xcb_change_property(connexion, XCB_PROP_MODE_REPLACE, xcb_window_t(fenetre.winId()), motif, motif, 32,
                        uint32_t(indications.size()), indications.data());
    xcb_flush(connexion);
}

QMargins cadrePrevu(QWidget &fenetre)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return {};
    xcb_connection_t *connexion = x11->connection();
    const auto id = xcb_window_t(fenetre.winId());
    const xcb_window_t racine = racineDe(connexion, id);
    if (racine == XCB_WINDOW_NONE)
        return {};
    // A manager runs when the root names a window of it that names itself
    // too (a manager gone leaves the root's name behind), and it answers the
    // request when it lists it.
    const xcb_atom_t verification = atome(connexion, "_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t requete = atome(connexion, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t bords = atome(connexion, "_NET_FRAME_EXTENTS");
    const std::vector<uint32_t> gestionnaire = valeurs(connexion, racine, verification, XCB_ATOM_WINDOW, 1);
    if (gestionnaire.size() != 1
        || valeurs(connexion, gestionnaire.front(), verification, XCB_ATOM_WINDOW, 1) != gestionnaire)
        return {};
    const std::vector<uint32_t> connues =
        valeurs(connexion, racine, atome(connexion, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    if (requete == XCB_ATOM_NONE || std::find(connues.begin(), connues.end(), requete) == connues.end())
        return {};

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = requete;
    xcb_send_event(connexion, 0, racine, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connexion);
    // The answer is a property the manager sets on the window: a few
    // milliseconds, once, before the window first shows.
    const QDeadlineTimer delai(1000);
    do {
        const std::vector<uint32_t> cadre = valeurs(connexion, id, bords, XCB_ATOM_CARDINAL, 4);
        if (cadre.size() == 4) {
            // Left, right, top, bottom, in the screen's pixels.
            const qreal echelle = fenetre.devicePixelRatioF();
            auto logique = [echelle](uint32_t pixels) { return qRound(pixels / echelle); };
            return QMargins(logique(cadre[0]), logique(cadre[2]), logique(cadre[1]), logique(cadre[3]));
        }
        QThread::msleep(2);
    } while (!delai.hasExpired());
    return {};
}

} // namespace orvalis::IndicationsFenetre
