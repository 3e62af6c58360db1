#include "DialoguesQt.h"

#include "IconesPartagees.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>

#include <X11/Xlib.h>

using namespace Qt::StringLiterals;

namespace orvalis {

QString lignesAffichees(const QString &texte)
{
    QString lignes = texte;
    lignes.replace(u"\r\n"_s, u"\n"_s);
    lignes.replace(u'\r', u'\n');
    return lignes;
}

namespace {

// Qt names each new window and each title through Xlib, which notes every
// such request until it reads a reply from the server; nothing else of Qt
// reads one, so the notes piled up, about 2 kB a questionnaire, until Xlib's
// own sync some 65 000 requests later. A dialog closing is a good moment to
// let it read one.
void oublierRequetesX11()
{
    if (auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        XSync(x11->display(), False);
}

} // namespace

DialoguesQt::DialoguesQt(QWidget *fenetre) : m_fenetre(fenetre)
{
    // Each dialog's buttons would otherwise bring icons of their own.
    IconesPartagees::installer();
}

QWidget *DialoguesQt::parent() const
{
    // A hidden parent would place the dialog at its own unshown corner.
    return m_fenetre && m_fenetre->isVisible() ? m_fenetre.data() : nullptr;
}

void DialoguesQt::rendreLeClavier() const
{
    oublierRequetesX11();
    // Without a window manager nobody gives the keyboard back once a dialog
    // closes; F1 and F12 must keep working.
    if (QWidget *fenetre = parent())
        fenetre->activateWindow();
}

QString DialoguesQt::demander(const QString &invite, const QString &titre, const QString &defaut)
{
    bool ok = false;
    const QString texte = QInputDialog::getText(parent(), titre, lignesAffichees(invite),
                                                QLineEdit::Normal, defaut, &ok);
    rendreLeClavier();
    return ok ? texte : QString();
}

void DialoguesQt::message(const QString &texte, const QString &titre)
{
    QMessageBox boite(QMessageBox::NoIcon, titre, lignesAffichees(texte), QMessageBox::Ok, parent());
    boite.exec();
    rendreLeClavier();
}

bool DialoguesQt::confirmer(const QString &question, const QString &titre)
{
    const bool oui = QMessageBox::question(parent(), titre, lignesAffichees(question),
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes;
    rendreLeClavier();
    return oui;
}

QString DialoguesQt::choisirFichierPdf(const QString &nomPropose)
{
    const QString nom = QFileDialog::getSaveFileName(parent(), u"Enregistrer les résultats en PDF"_s,
                                                     nomPropose, u"Documents PDF (*.pdf)"_s);
    rendreLeClavier();
    return nom;
}

} // namespace orvalis
