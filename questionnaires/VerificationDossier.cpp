#include "VerificationDossier.h"

#include "CheminQuestionnaire.h"
#include "FichierTexte.h"
#include "LecteurQuestionnaire.h"
#include "VerificationQuestionnaire.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <optional>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// What the folder listing says of one entry, a link taken for what it leads to.
struct Entree
{
    QString nom;
    bool dossier = false;
    bool ordinaire = false; // a regular file, which the pupil's file list shows
};

// Every entry of a folder but "." and "..", listed once: a folder of a
// thousand questionnaires on a school's share is read in one pass, with no
// lookup per file. Nothing, and why, when it cannot be listed.
std::optional<QList<Entree>> lister(const QString &chemin, QString &raison)
{
    DIR *dossier = ::opendir(QFile::encodeName(chemin).constData());
    if (!dossier) {
        raison = errno == EACCES    ? u"la lecture de ce dossier n'est pas autorisée"_s
                 : errno == ENOENT  ? u"ce dossier n'existe pas"_s
                 : errno == ENOTDIR ? u"ce n'est pas un dossier"_s
                                    : u"ce dossier ne peut pas être lu"_s;
        return std::nullopt;
    }
    const int descripteur = ::dirfd(dossier);
    QList<Entree> entrees;
    while (const dirent *e = ::readdir(dossier)) {
        const QByteArrayView nom(e->d_name);
        if (nom == "." || nom == "..")
            continue;
        Entree entree;
        entree.nom = QFile::decodeName(e->d_name);
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            struct stat etat {};
            if (::fstatat(descripteur, e->d_name, &etat, 0) == 0) {
                entree.dossier = S_ISDIR(etat.st_mode);
                entree.ordinaire = S_ISREG(etat.st_mode);
            }
        } else {
            entree.dossier = e->d_type == DT_DIR;
            entree.ordinaire = e->d_type == DT_REG;
        }
        entrees.append(entree);
    }
    ::closedir(dossier);
    return entrees;
}

bool estCache(const QString &nom)
{
    return nom.startsWith(u'.');
}

// The entry the pupil's road opens for `voulu`: the name itself when it is
// there, or else the first in code order of those that match it without
// regard to case and are of the kind it looks for (as retrouverSansCasse).
class SansCasse
{
public:
    void ajouter(const QString &nom, bool candidat)
    {
        m_noms.insert(nom);
        if (!candidat)
            return;
        QString &premier = m_parCasse[nom.toCaseFolded()];
        if (premier.isEmpty() || nom < premier)
            premier = nom;
    }
    // "" when none is there.
    QString trouver(const QString &voulu) const
    {
        return m_noms.contains(voulu) ? voulu : m_parCasse.value(voulu.toCaseFolded());
    }

private:
    QSet<QString> m_noms;
    QHash<QString, QString> m_parCasse;
};

// "loup.txt" -> "loup.qst": the four last characters replaced, as the
// questionnaire's path rule does (both end with an ASCII extension here).
QString autreExtension(const QString &nom, QStringView extension)
{
    return nom.first(nom.size() - 4) + extension.toString();
}

int ligneDe(const QString &texte, qsizetype position)
{
    return 1 + int(texte.first(std::clamp<qsizetype>(position, 0, texte.size())).count(u'\n'));
}

class Verification
{
public:
    explicit Verification(const QString &dossier) : m_dossier(dossier) {}

    QList<ProblemeDossier> faire()
    {
        QString raison;
        const std::optional<QList<Entree>> entrees = lister(m_dossier, raison);
        if (!entrees) {
            noter(m_dossier, 0, raison);
            return m_problemes;
        }
        // The texts as the pupil's file list shows them, and the qcm folder
        // as the pupil's road finds it.
        QList<QString> textes;
        SansCasse dossiers;
        for (const Entree &entree : *entrees) {
            if (entree.ordinaire && !estCache(entree.nom) && entree.nom.endsWith(u".txt"_s, Qt::CaseInsensitive))
                textes.append(entree.nom);
            if (entree.dossier)
                dossiers.ajouter(entree.nom, true);
        }
        const QString nomQcm = dossiers.trouver(u"qcm"_s);
        const QString qcm = cheminDans(m_dossier, nomQcm.isEmpty() ? u"qcm"_s : nomQcm);

        SansCasse questionnaires;
        QList<QString> aLire;
        if (!nomQcm.isEmpty()) {
            const std::optional<QList<Entree>> dansQcm = lister(qcm, raison);
            if (!dansQcm) {
                // Every text would be without its questionnaire: the folder says it once.
                noter(qcm, 0, raison);
                return m_problemes;
            }
            for (const Entree &entree : *dansQcm) {
                questionnaires.ajouter(entree.nom, !entree.dossier);
                if (!estCache(entree.nom) && entree.nom.endsWith(u".qst"_s, Qt::CaseInsensitive))
                    aLire.append(entree.nom);
            }
        }

        QSet<QString> avecTexte;
        // For a questionnaire that no text takes, the text of the same name
        // but for case, which takes another one.
        QHash<QString, std::pair<QString, QString>> parCasse;
        for (const QString &texte : std::as_const(textes)) {
            const QString chemin = cheminDans(m_dossier, texte);
            if (!lireOctets(chemin, raison))
                noter(chemin, 0, u"ce texte ne peut pas être lu : %1"_s.arg(raison));
            const QString voulu = autreExtension(texte, u".qst");
            const QString trouve = questionnaires.trouver(voulu);
            if (trouve.isEmpty())
                noter(chemin, 0, u"pas de questionnaire : « %1 » n'existe pas"_s.arg(cheminDans(qcm, voulu)));
            else
                avecTexte.insert(trouve);
            auto &deCasse = parCasse[texte.toCaseFolded()];
            if (deCasse.first.isEmpty() || texte < deCasse.first)
                deCasse = {texte, trouve};
        }
        for (const QString &nom : std::as_const(aLire)) {
            const QString chemin = cheminDans(qcm, nom);
            lireQuestionnaireDe(chemin);
            if (avecTexte.contains(nom))
                continue;
            const QString texte = autreExtension(nom, u".txt");
            const auto deCasse = parCasse.value(texte.toCaseFolded());
            if (deCasse.first.isEmpty())
                noter(chemin, 0, u"pas de texte pour ce questionnaire : « %1 » n'existe pas"_s.arg(cheminDans(m_dossier, texte)));
            else
                noter(chemin, 0, u"pas de texte pour ce questionnaire : « %1 » a pour questionnaire « %2 »"_s.arg(
                                     cheminDans(m_dossier, deCasse.first), cheminDans(qcm, deCasse.second)));
        }

        std::stable_sort(m_problemes.begin(), m_problemes.end(),
                         [](const ProblemeDossier &a, const ProblemeDossier &b) {
                             if (const int c = a.fichier.compare(b.fichier, Qt::CaseInsensitive))
                                 return c < 0;
                             if (a.fichier != b.fichier)
                                 return a.fichier < b.fichier;
                             return a.ligne < b.ligne;
                         });
        return m_problemes;
    }

private:
    // As the pupil's road reads it, then as the editor checks it.
    void lireQuestionnaireDe(const QString &chemin)
    {
        QString raison;
        const std::optional<FichierLu> fichier = lireFichierTexte(chemin, raison);
        if (!fichier) {
            noter(chemin, 0, u"ce questionnaire ne peut pas être lu : %1"_s.arg(raison));
            return;
        }
        const ResultatLecture lecture = lireQuestionnaire(fichier->texte);
        if (!lecture.questions) {
            noter(chemin, lecture.erreur.ligne, raisonALaLigne(lecture.erreur));
            return;
        }
        const QList<QuestionLue> &questions = *lecture.questions;
        // Each question's problems at the line where it starts, when the
        // reader says where each one stands.
        const bool places = lecture.etendues.size() == questions.size();
        for (const Probleme &probleme : verifierQuestions(questions)) {
            const int ligne = places && probleme.question >= 1 && probleme.question <= questions.size()
                                  ? ligneDe(fichier->texte, lecture.etendues.at(probleme.question - 1).debut)
                                  : 0;
            QString message = probleme.texte();
            if (!probleme.bloquant && !message.isEmpty())
                message = u"attention : "_s + message.front().toLower() + message.mid(1);
            noter(chemin, ligne, message, !probleme.bloquant);
        }
    }

    void noter(const QString &fichier, int ligne, const QString &message, bool avertissement = false)
    {
        m_problemes.append({fichier, ligne, message, avertissement});
    }

    QString m_dossier;
    QList<ProblemeDossier> m_problemes;
};

} // namespace

QString ProblemeDossier::texte() const
{
    return ligne > 0 ? u"%1:%2: %3"_s.arg(fichier, QString::number(ligne), message) : u"%1: %2"_s.arg(fichier, message);
}

QString raisonALaLigne(const ErreurLecture &erreur)
{
    QString description = erreur.description();
    const QString ligne = u"ligne %1 : "_s.arg(erreur.ligne);
    if (description.startsWith(ligne))
        description.remove(0, ligne.size());
    return description;
}

QList<ProblemeDossier> problemesDossier(const QString &dossier)
{
    return Verification(dossier).faire();
}

QStringList verifierDossier(const QString &dossier)
{
    QStringList lignes;
    for (const ProblemeDossier &probleme : problemesDossier(dossier))
        lignes.append(probleme.texte());
    return lignes;
}

} // namespace orvalis
