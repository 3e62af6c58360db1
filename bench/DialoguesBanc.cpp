#include "DialoguesBanc.h"

#include "DialoguesQt.h"

#include <QApplication>
#include <QEvent>
#include <QInputDialog>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// Notes the first paint of the reply dialog, then answers it "0" from the event loop.
class PremierePeinture : public QObject
{
public:
    PremierePeinture(DialoguesBanc &banc, const QString &reponse) : m_banc(banc), m_reponse(reponse) {}

    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (evenement->type() == QEvent::Paint && !m_vu) {
            if (auto *dialogue = qobject_cast<QInputDialog *>(objet)) {
                m_vu = true;
                m_banc.dernierePeinture = m_banc.depart.nsecsElapsed();
                QTimer::singleShot(0, dialogue, [dialogue, reponse = m_reponse] {
                    dialogue->setTextValue(reponse);
                    dialogue->accept();
                });
            }
        }
        return false;
    }

private:
    DialoguesBanc &m_banc;
    QString m_reponse;
    bool m_vu = false;
};

} // namespace

QString DialoguesBanc::demander(const QString &invite, const QString &titre, const QString &defaut)
{
    if (!titre.startsWith(u"Question"_s))
        return nom;
    if (!reponses.isEmpty() && !vraisDialogues)
        return reponses.takeFirst();
    PremierePeinture guet(*this, reponses.isEmpty() ? u"0"_s : reponses.takeFirst());
    QCoreApplication::instance()->installEventFilter(&guet);
    const QString reponse = DialoguesQt(fenetre).demander(invite, titre, defaut);
    QCoreApplication::instance()->removeEventFilter(&guet);
    return reponse;
}

void DialoguesBanc::message(const QString &texte, const QString &titre)
{
    // Only the last few: a day of rounds must not grow the benchmark itself.
    if (messages.size() >= 8)
        messages.removeFirst();
    messages << titre + u": "_s + lignesAffichees(texte);
}

bool DialoguesBanc::confirmer(const QString &, const QString &) { return true; }

QString DialoguesBanc::choisirFichierPdf(const QString &) { return {}; }

} // namespace orvalis
