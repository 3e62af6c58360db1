#pragma once

#include "DialoguesScriptes.h"
#include "Form1.h"
#include "Reglages.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QComboBox;
class QListWidget;

namespace orvalis {

// The questionnaire of the window tests' texts: who speaks (the cat, reply 1
// of 2), then where (there, reply 2 of 2). In Windows-1252, as a school's.
inline const QByteArray questionnaireDeuxQuestions = "2\r\nQui parle ?\r\n2\r\nLe chat\r\nLe chien\r\n1\r\n"
                                                     "O\xf9 ?\r\n2\r\nIci\r\nL\xe0\r\n2\r\n";
// alpha.txt as most window tests read it: one line of four words.
inline const QByteArray texteAlpha = "Il \xe9tait une fois.\r\n";

// Form1 as a window test drives it: a drive c: of its own in a temporary
// folder, dialogs that answer from a script, and the steps of a user: sign
// in, open a text, answer, end. A test class derives from it beside QObject;
// a step that fails fails the test (check QTest::currentTestFailed() before
// going on when what follows needs it).
class FenetreDeTest
{
public:
    FenetreDeTest();
    virtual ~FenetreDeTest();

    FenetreDeTest(const FenetreDeTest &) = delete;
    FenetreDeTest &operator=(const FenetreDeTest &) = delete;

protected:
    // alpha.txt and its questionnaire in the texts folder of drive c:.
    void ecrireAlpha(const QByteArray &texte = texteAlpha);
    // A drive c: with something to list: alpha.txt, Beta.txt and Zoé.txt
    // in its texts folder (in the order a list sorts them, whatever their
    // case and accents), and lisezmoi.txt at its root.
    void ecrireTroisTextes();

    // A new window on these settings, its dialogs scripted; the one before goes.
    Form1 &nouvelle(const Reglages &reglages);
    Form1 &nouvelle() { return nouvelle(m_reglages); }
    void fermer();

    // The name typed into the sign-in dialog ("&Ouvrir" or the first one).
    void signer(const QString &nom);
    // The text chosen in File1, then opened as a double-click does; its
    // questionnaire is open after it.
    void ouvrir(const QString &texte);
    // The same with the mouse: a click, then a double-click, on its line.
    void ouvrirEnCliquant(const QString &texte);
    // Each reply typed into the dialog that a click on "Questions" opens.
    void repondre(const QStringList &reponses);
    // A click on "Fin".
    void terminer();

    QTemporaryDir m_c;
    Reglages m_reglages; // the teacher "Tuteur", drive c: in m_c
    std::unique_ptr<Form1> m_form;
    DialoguesScriptes *m_dialogues = nullptr;
};

// The lines of a list, as shown, from the top.
QStringList textes(const QComboBox *liste);
QStringList textes(const QListWidget *liste);

} // namespace orvalis
