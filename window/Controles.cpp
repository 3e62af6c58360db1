#include "Controles.h"

#include "ListeDossiers.h"
#include "ListeFichiers.h"
#include "ListeLecteurs.h"
#include "SurfaceImpression.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace orvalis {

QWidget *Controles::controle(Controle controle) const
{
    switch (controle) {
    case Controle::Drive1: return Drive1;
    case Controle::Text1: return Text1;
    case Controle::File1: return File1;
    case Controle::Dir1: return Dir1;
    case Controle::fin: return fin;
    case Controle::Question: return Question;
    case Controle::Picture1: return Picture1;
    case Controle::Picture2: return Picture2;
    }
    Q_UNREACHABLE();
}

void Controles::nommer() const
{
    // A window that shows only the questionnaire's controls has no lists.
    auto nom = [](QWidget *controle, const QString &texte, const QString &description = QString()) {
        if (!controle)
            return;
        controle->setAccessibleName(texte);
        controle->setAccessibleDescription(description);
    };
    nom(surface, u"Écran des questions"_s);
    // On Linux, Qt names a drop-down list by its current item, whatever
    // name it is given: the description says what the list is.
    nom(Drive1, u"Lecteurs"_s, u"Lecteurs : le lecteur où chercher les textes"_s);
    nom(Dir1, u"Dossiers"_s, u"Le dossier des textes"_s);
    nom(File1, u"Textes"_s, u"Double-cliquer sur un texte pour l'ouvrir"_s);
    nom(Text1, u"Texte à lire"_s);
    // The two faces of the verdict: the smiling one for a right reply, the
    // frowning one for a wrong one.
    nom(Picture1, u"Juste"_s, u"Visage content : la réponse est juste"_s);
    nom(Picture2, u"Faux"_s, u"Visage mécontent : la réponse est fausse"_s);
}

void Controles::annoncer(const QString &texte) const
{
    for (QWidget *controle : {static_cast<QWidget *>(surface), static_cast<QWidget *>(Question),
                              static_cast<QWidget *>(fin)}) {
        // The same verdict twice in a row is still news: emptied first, the
        // description changes, and a screen reader hears of it.
        if (!texte.isEmpty())
            controle->setAccessibleDescription(QString());
        controle->setAccessibleDescription(texte);
    }
}

void Controles::clavierAuBoutonSuivant() const
{
    QPushButton *suivant = fin->isHidden() ? Question : fin;
    if (!suivant->isHidden())
        suivant->setFocus(Qt::OtherFocusReason);
}

} // namespace orvalis
