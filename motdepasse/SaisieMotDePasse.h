#pragma once

#include <QByteArrayView>

#include <array>
#include <cstdio>

namespace orvalis {

// A password as it was typed, in a buffer of its own that is wiped when it
// goes, so that no copy of it lingers in memory.
class MotDePasseSaisi
{
public:
    // A terminal's line holds at most 4 095 characters.
    static constexpr qsizetype capacite = 4096;

    MotDePasseSaisi() = default;
    MotDePasseSaisi(const MotDePasseSaisi &) = delete;
    MotDePasseSaisi &operator=(const MotDePasseSaisi &) = delete;
    ~MotDePasseSaisi();

    QByteArrayView octets() const { return {m_octets.data(), m_taille}; }
    bool estVide() const { return m_taille == 0; }
    // Compared in a time that does not depend on where they differ.
    bool memeQue(const MotDePasseSaisi &autre) const;

private:
    friend class SaisieMotDePasse;
    std::array<char, capacite> m_octets{};
    qsizetype m_taille = 0;
};

// Reads passwords from `entree`. When it is a terminal, what is typed is
// not shown: the terminal's echo is off from the start to the end of this
// object, and comes back on every path, an interruption (Ctrl+C) or a
// termination included. The prompts and the line end that the hidden Enter
// does not show go to `sortie`. When `entree` is no terminal (a script's
// pipe), each password is one line of it, read without a prompt.
class SaisieMotDePasse
{
public:
    enum class Lecture { Lue, Fin, TropLongue };

    SaisieMotDePasse(int entree, std::FILE *sortie);
    SaisieMotDePasse(const SaisieMotDePasse &) = delete;
    SaisieMotDePasse &operator=(const SaisieMotDePasse &) = delete;
    ~SaisieMotDePasse();

    bool terminal() const { return m_terminal; }
    // One line, without its line end. Fin when the input ended before any
    // character of it.
    Lecture lire(const char *invite, MotDePasseSaisi &motDePasse);

private:
    int m_entree;
    std::FILE *m_sortie;
    bool m_terminal = false;
};

} // namespace orvalis
