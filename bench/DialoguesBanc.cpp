#include "DialoguesBanc.h"

#include <QEvent>
#include <QInputDialog>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// Notes the first paint of the dialog, then answers it from the event loop.
class PremierePeinture : public QObject
{
public:
    PremierePeinture(QInputDialog &dialogue, DialoguesBanc &banc) : m_dialogue(dialogue), m_banc(banc) {}

    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (objet == &m_dialogue && evenement->type() == QEvent::Paint && !m_vu) {
            m_vu = true;
            m_banc.dernierePeinture = m_banc.depart.nsecsElapsed();
            QTimer::singleShot(0, &m_dialogue, &QDialog::accept);
        }
        return false;
    }

private:
    QInputDialog &m_dialogue;
    DialoguesBanc &m_banc;
    bool m_vu = false;
};

} // namespace

QString DialoguesBanc::demander(const QString &invite, const QString &titre, const QString &defaut)
{
    if (!titre.startsWith(u"Question"_s))
        return nom;
    // As the program's own dialog does: a modal QInputDialog over the window.
    QInputDialog dialogue(fenetre && fenetre->isVisible() ? fenetre.data() : nullptr);
    dialogue.setWindowTitle(titre);
    dialogue.setLabelText(lignesAffichees(invite));
    dialogue.setTextValue(defaut);
    PremierePeinture guet(dialogue, *this);
    dialogue.installEventFilter(&guet);
    dialogue.exec();
    return u"0"_s;
}

void DialoguesBanc::message(const QString &texte, const QString &titre)
{
    messages << titre + u": "_s + lignesAffichees(texte);
}

bool DialoguesBanc::confirmer(const QString &, const QString &, bool) { return true; }

QString DialoguesBanc::choisirFichierPdf(const QString &) { return {}; }

} // namespace orvalis
