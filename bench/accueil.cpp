// From Return in the name dialog to the main window shown and painted, in
// the program (Form1 as the program builds it, its real name dialog) or, with
// the argument "nu", in a bare Qt program that shows a window with the same
// controls and fonts after the same dialog. The script types the name and
// presses Return at the dialog's first paint.
// Usage: orvalis_bench_accueil [nu]   Prints the time in seconds.
#include "Form1.h"
#include "Polices.h"
#include "Reglages.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Answers the name dialog at its first paint, then notes the end of the
// first paint of the main window.
class Guet : public QObject
{
public:
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (evenement->type() != QEvent::Paint)
            return false;
        auto *dialogue = qobject_cast<QInputDialog *>(objet);
        if (dialogue && !m_repondu) {
            m_repondu = true;
            QTimer::singleShot(0, dialogue, [this, dialogue] {
                dialogue->setTextValue(u"Julie"_s);
                m_depuisEntree.start();
                QTest::keyClick(dialogue, Qt::Key_Return);
            });
            return false;
        }
        auto *widget = qobject_cast<QWidget *>(objet);
        if (widget && m_depuisEntree.isValid() && !m_peint && qobject_cast<QMainWindow *>(widget->window())) {
            m_peint = true;
            // Once the whole window is painted and flushed to the screen.
            QTimer::singleShot(0, [this] {
                std::printf("%.6f\n", double(m_depuisEntree.nsecsElapsed()) / 1e9);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    QElapsedTimer m_depuisEntree;
    bool m_repondu = false;
    bool m_peint = false;
};

QFont policeListes()
{
    QFont f(u"MS Sans Serif"_s);
    f.setPointSizeF(7.8);
    f.setBold(false);
    return f;
}

// The window a pupil sees after the name, built the plain way.
void fenetreNue(QMainWindow &fenetre, const QString &textes)
{
    fenetre.setWindowTitle(u"Orvalis 3.0"_s);
    for (const QString &menu : {u"&Fichier"_s, u"&Imprimer"_s, u"?"_s}) {
        QMenu *m = fenetre.menuBar()->addMenu(menu);
        m->addAction(u"&Ouvrir"_s);
        m->addAction(u"&Quitter"_s);
    }
    auto *surface = new QWidget(&fenetre);
    surface->setFixedSize(794, 559);
    surface->setFont(QFont(u"Times New Roman"_s, 12, QFont::Bold));
    surface->setAutoFillBackground(true);
    QPalette fond = surface->palette();
    fond.setColor(QPalette::Window, QColor(0x00, 0x80, 0xff));
    surface->setPalette(fond);
    fenetre.setCentralWidget(surface);
    auto *lecteurs = new QComboBox(surface);
    lecteurs->setFont(policeListes());
    lecteurs->addItems({u"c:"_s, u"/"_s});
    lecteurs->setGeometry(0, 408, 161, 19);
    lecteurs->hide();
    auto *texte = new QPlainTextEdit(surface);
    texte->setFont(QFont(u"Comic Sans MS"_s, 12));
    QPalette couleurs = texte->palette();
    couleurs.setColor(QPalette::Base, Qt::black);
    couleurs.setColor(QPalette::Text, Qt::white);
    texte->setPalette(couleurs);
    texte->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    texte->setGeometry(312, 48, 481, 497);
    texte->setPlainText(u"<------------- Double cliquer sur un fichier texte."_s);
    auto *fichiers = new QListWidget(surface);
    fichiers->setFont(policeListes());
    fichiers->setGeometry(0, 48, 313, 337);
    fichiers->addItems(QDir(textes).entryList({u"*.txt"_s}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    auto *dossiers = new QListWidget(surface);
    dossiers->setFont(policeListes());
    dossiers->setGeometry(168, 408, 137, 141);
    dossiers->hide();
    for (const QString &legende : {u"Fin"_s, u"Questions"_s}) {
        auto *bouton = new QPushButton(legende, surface);
        bouton->setFont(QFont(u"Comic Sans MS"_s, 12));
        bouton->setGeometry(48, 296, 177, 33);
        bouton->hide();
    }
    fenetre.adjustSize();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(u"orvalis"_s);
    Guet guet;
    application.installEventFilter(&guet);
    // Both speak French, as the program does.
    QTranslator traductionQt;
    if (traductionQt.load(u"qtbase_fr"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traductionQt);
    orvalis::substituerPolices();
    const orvalis::Reglages reglages = orvalis::Reglages::lire(orvalis::Reglages::fichiersDuSysteme());

    if (QCoreApplication::arguments().contains(u"nu"_s)) {
        QInputDialog::getText(nullptr, u"Orvalis 3.0"_s, u"Tapez votre nom:"_s);
        QMainWindow fenetre;
        fenetreNue(fenetre, reglages.dossierTextes());
        fenetre.show();
        return application.exec();
    }
    orvalis::Form1 form1(reglages);
    form1.Form_Load();
    form1.montrerAuCentre();
    return application.exec();
}
