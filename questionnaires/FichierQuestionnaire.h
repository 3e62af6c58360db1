#pragma once

#include "EcritureQuestionnaire.h"
#include "Encodage.h"
#include "FichierTexte.h"

#include <optional>

namespace orvalis {

// A file with no encoding of its own is written as classroom files are: in
// Windows-1252, or in UTF-8 when a character has no Windows-1252 form.
// `encodage` receives the one used.
TexteEncode encoderCommeNouveau(const QString &texte, Encodage &encodage);

// A questionnaire file as the editor opened it. Saving writes it atomically,
// keeps its owner, group and encoding, and the bytes of what did not change.
class FichierQuestionnaire
{
public:
    // A missing file gives an empty questionnaire to be written there
    // (existe() false). A file that cannot be read, or that the reader
    // refuses, gives nothing and a French reason (the reader's names its line).
    static std::optional<FichierQuestionnaire> ouvrir(const QString &chemin, QString &raison);

    const QString &chemin() const { return m_chemin; }
    bool existe() const { return m_existe; }
    const QList<QuestionLue> &questions() const { return m_original.questions; }
    Encodage encodage() const { return m_encodage; }

    // The bytes saving `questions` writes: the file's own encoding; a new
    // file in Windows-1252, or UTF-8 when a character has no Windows-1252
    // form. Nothing, with a French reason naming the character and its
    // question, when the file's encoding cannot hold a character; nothing,
    // with the question's problem, when the reader would not read them back
    // as they are (a text on several lines, too many answers or questions).
    std::optional<QByteArray> octets(const QList<QuestionLue> &questions, QString &raison) const;

    // Whether the file on disk is no longer the one opened or last saved
    // here (changed, replaced, removed, or created since).
    bool changeSurDisque() const;

    // Writes `questions` (see octets()); afterwards the file is what was
    // written. On failure nothing changed on disk and `raison` says why.
    bool enregistrer(const QList<QuestionLue> &questions, QString &raison);

private:
    QString m_chemin;
    bool m_existe = false;
    Encodage m_encodage = Encodage::Windows1252;
    TexteOriginal m_original;
    QByteArray m_octets; // as read or last written
    Empreinte m_empreinte;
};

} // namespace orvalis
