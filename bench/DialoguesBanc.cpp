#include "DialoguesBanc.h"

#include "DialoguesQt.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QInputDialog>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// Notes the first paint of the program's dialog, then answers it from the
// event loop: a reply dialog with `reponse`, a message with OK.
class PremierePeinture : public QObject
{
public:
    PremierePeinture(DialoguesBanc &banc, const QString &reponse) : m_banc(banc), m_reponse(reponse) {}

    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (evenement->type() == QEvent::Paint && !m_vu) {
            if (auto *dialogue = qobject_cast<QDialog *>(objet)) {
                m_vu = true;
                m_banc.dernierePeinture = m_banc.depart.nsecsElapsed();
                QTimer::singleShot(0, dialogue, [dialogue, reponse = m_reponse] {
                    if (auto *saisie = qobject_cast<QInputDialog *>(dialogue))
                        saisie->setTextValue(reponse);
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
    const bool question = titre.startsWith(u"Question"_s);
    if (!vraisDialogues && (!question || !reponses.isEmpty()))
        return question ? reponses.takeFirst() : nom;
    PremierePeinture guet(*this, !question ? nom : reponses.isEmpty() ? u"0"_s : reponses.takeFirst());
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
    if (vraisDialogues) {
        PremierePeinture guet(*this, {});
        QCoreApplication::instance()->installEventFilter(&guet);
        DialoguesQt(fenetre).message(texte, titre);
        QCoreApplication::instance()->removeEventFilter(&guet);
    }
}

bool DialoguesBanc::confirmer(const QString &, const QString &, bool) { return true; }
// The benchmark's teacher never leaves an unsaved text.
Choix DialoguesBanc::ouiNonAnnuler(const QString &, const QString &) { return Choix::Non; }

QString DialoguesBanc::choisirFichierPdf(const QString &) { return {}; }

} // namespace orvalis
