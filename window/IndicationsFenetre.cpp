#include "IndicationsFenetre.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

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

} // namespace orvalis::IndicationsFenetre
