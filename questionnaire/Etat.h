#pragma once

#include "Encodage.h"
#include "EssaisMotDePasse.h"
#include "Enregistrement.h"
#include "FichierTexte.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace orvalis {

// Sizes of the questionnaire tables: entries 1..20 for questions, 1..10 for
// answers; entry 0 of either dimension is never used.
inline constexpr int maxQuestions = 20;
inline constexpr int maxReponses = 10;

// What the text box holds, as far as saving is concerned: only a file shown
// as it was opened, with the teacher's edits, may be written back.
enum class ContenuBoite {
    Rien,           // nothing opened yet
    Fichier,        // the file at `chemin`, as opened
    Accueil,        // the sign-in's own lines
    Manuel,         // the user's manual
    EchecOuverture, // the file at `chemin` could not be read
};

// Everything one sign-in knows, owned by the window for the whole run.
//
// A field never assigned since start-up is "empty": it reads as "" where text
// is expected, 0 in arithmetic and midnight as a time of day. Default member
// values give exactly that. Only `reussite` is printed before it is first
// computed, and an empty value prints as nothing, so it alone keeps the
// difference between empty and 0.
struct Etat
{
    int16_t i = 0;             // loop counter of the answer listing and the track scan
    int modif = 0;             // 1 while the teacher browses and edits
    QString chemin;            // full path of the text last opened
    QString cheminqcm;         // full path of its questionnaire
    double nbquestions = 0;    // questions declared by the questionnaire
    int numquestion = 0;       // next question to ask, from 1
    int j = 0;                 // loop counter of the answer reading
    std::array<QString, maxQuestions + 1> question{};
    std::array<std::array<QString, maxReponses + 1>, maxQuestions + 1> reponse{};
    std::array<double, maxQuestions + 1> nbreponses{};
    std::array<double, maxQuestions + 1> bonne{};
    QString saisie;            // last reply typed
    QString invite;            // prompt of the reply dialog
    QString suivi;             // track of verdict letters, oldest first
    QString verdict;           // letter of the latest reply, not yet in `suivi`
    QString lettre;            // letter of the track being examined
    std::optional<double> reussite; // success rate last computed
    QString nom;               // name typed at sign-in
    QString fichier;           // file name last selected in the file list
    QString texte;             // content of the text last opened or saved
    int justes = 0;            // "V" letters in `suivi`
    int heuredebut = 0;        // time of day the text was opened, in seconds
    int heurefin = 0;          // time of day the last question was passed

    // The program's own addition: how the file at `chemin` was encoded, so
    // that saving writes it back the same way.
    Encodage encodage = Encodage::Windows1252;

    // The class record book's account of the questionnaire under way, and
    // when its current question was shown.
    std::optional<Enregistrement> releve;
    int heureQuestion = 0;
    // What the text box holds, and what the file at `chemin` was when it was
    // opened or last saved: saving checks both.
    ContenuBoite boite = ContenuBoite::Rien;
    Empreinte empreinte;
    // Whether this sign-in has the teacher's rights: her name, and her
    // password when the school sets one. Every door checks this, never the
    // name alone.
    bool tuteur = false;
    // The wrong teacher's passwords in a row. Unlike the rest it outlives a
    // sign-in: "&Ouvrir" must not start the count again.
    EssaisMotDePasse essais;
};

} // namespace orvalis
