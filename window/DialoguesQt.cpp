#include "DialoguesQt.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace orvalis {

QString lignesAffichees(const QString &texte)
{
    QString lignes = texte;
    lignes.replace(u"\r\n"_s, u"\n"_s);
    lignes.replace(u'\r', u'\n');
    return lignes;
}

DialoguesQt::DialoguesQt(QWidget *fenetre) : m_fenetre(fenetre) {}

QWidget *DialoguesQt::parent() const
{
    // A hidden parent would place the dialog at its own unshown corner.
    return m_fenetre && m_fenetre->isVisible() ? m_fenetre.data() : nullptr;
}

void DialoguesQt::rendreLeClavier() const
{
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

std::unique_ptr<QInputDialog> DialoguesQt::dialogueReponse(QWidget *parent, const QString &invite,
                                                          const QString &titre, const QString &defaut,
                                                          const AidesDialogue &aides)
{
    auto dialogue = std::make_unique<QInputDialog>(parent);
    dialogue->setInputMode(QInputDialog::TextInput);
    dialogue->setWindowTitle(titre);
    const QString lignes = lignesAffichees(invite);
    dialogue->setLabelText(lignes);
    dialogue->setTextValue(defaut);

    // The question and the reply in the pupil's font; the dialog's layout
    // grows around them.
    if (auto *etiquette = dialogue->findChild<QLabel *>()) {
        etiquette->setFont(aides.police);
        if (aides.interligne != 1.0) {
            // Only rich text spaces a label's lines.
            etiquette->setTextFormat(Qt::RichText);
            etiquette->setText(u"<p style=\"white-space:pre-wrap; line-height:%1%;\">%2</p>"_s
                                   .arg(qRound(aides.interligne * 100))
                                   .arg(lignes.toHtmlEscaped().replace(u'\n', u"<br/>"_s)));
        }
    }
    if (auto *champ = dialogue->findChild<QLineEdit *>())
        champ->setFont(aides.police);
    if (aides.lire) {
        auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), dialogue.get());
        QObject::connect(f5, &QShortcut::activated, dialogue.get(), aides.lire);
    }
    return dialogue;
}

QString DialoguesQt::demanderReponse(const QString &invite, const QString &titre, const QString &defaut,
                                     const AidesDialogue &aides)
{
    auto dialogue = dialogueReponse(parent(), invite, titre, defaut, aides);
    // Said while the pupil reads and types: the voice does not wait.
    if (aides.lire)
        aides.lire();
    const bool ok = dialogue->exec() == QDialog::Accepted;
    const QString texte = dialogue->textValue();
    rendreLeClavier();
    return ok ? texte : QString();
}

} // namespace orvalis
