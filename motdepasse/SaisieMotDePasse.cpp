#include "SaisieMotDePasse.h"

#include <sodium.h>

#include <cerrno>
#include <csignal>
#include <termios.h>
#include <unistd.h>

namespace orvalis {

namespace {

// What the signal handler needs to give the terminal back its echo. A
// signal handler can reach nothing else.
int terminalMasque = -1;
int sortieMasque = -1;
struct termios modeAvant {};

constexpr int signauxArret[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction actionsAvant[std::size(signauxArret)] {};

void rendreTerminal(int signal)
{
    ::tcsetattr(terminalMasque, TCSANOW, &modeAvant);
    if (sortieMasque >= 0)
        [[maybe_unused]] const ssize_t ecrit = ::write(sortieMasque, "\n", 1);
    // Then the signal does what it would have done: the program stops.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

} // namespace

MotDePasseSaisi::~MotDePasseSaisi()
{
    sodium_memzero(m_octets.data(), m_octets.size());
}

bool MotDePasseSaisi::memeQue(const MotDePasseSaisi &autre) const
{
    return m_taille == autre.m_taille
        && sodium_memcmp(m_octets.data(), autre.m_octets.data(), std::size_t(m_taille)) == 0;
}

SaisieMotDePasse::SaisieMotDePasse(int entree, std::FILE *sortie) : m_entree(entree), m_sortie(sortie)
{
    struct termios mode {};
    if (!::isatty(entree) || ::tcgetattr(entree, &mode) != 0)
        return;
    m_terminal = true;
    modeAvant = mode;
    terminalMasque = entree;
    sortieMasque = sortie ? ::fileno(sortie) : -1;
    struct sigaction action {};
    action.sa_handler = rendreTerminal;
    ::sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(signauxArret); ++i)
        ::sigaction(signauxArret[i], &action, &actionsAvant[i]);
    // Line editing (erasing, Ctrl+U) and Ctrl+C keep working; only the echo goes.
    mode.c_lflag &= ~tcflag_t(ECHO | ECHONL);
    ::tcsetattr(entree, TCSAFLUSH, &mode);
}

SaisieMotDePasse::~SaisieMotDePasse()
{
    if (!m_terminal)
        return;
    ::tcsetattr(m_entree, TCSANOW, &modeAvant);
    for (std::size_t i = 0; i < std::size(signauxArret); ++i)
        ::sigaction(signauxArret[i], &actionsAvant[i], nullptr);
    terminalMasque = -1;
    sortieMasque = -1;
}

SaisieMotDePasse::Lecture SaisieMotDePasse::lire(const char *invite, MotDePasseSaisi &motDePasse)
{
    if (m_terminal && m_sortie) {
        std::fputs(invite, m_sortie);
        std::fflush(m_sortie);
    }
    sodium_memzero(motDePasse.m_octets.data(), motDePasse.m_octets.size());
    motDePasse.m_taille = 0;
    bool lu = false;
    bool tropLong = false;
    // One byte at a time: nothing after the line is taken from the input.
    for (;;) {
        char c = 0;
        const ssize_t n = ::read(m_entree, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        lu = true;
        if (c == '\n')
            break;
        if (motDePasse.m_taille < MotDePasseSaisi::capacite)
            motDePasse.m_octets[std::size_t(motDePasse.m_taille++)] = c;
        else
            tropLong = true;
        c = 0;
    }
    if (motDePasse.m_taille > 0 && motDePasse.m_octets[std::size_t(motDePasse.m_taille - 1)] == '\r')
        motDePasse.m_octets[std::size_t(--motDePasse.m_taille)] = 0;
    // Enter was not shown: the next line starts on a line of its own.
    if (m_terminal && m_sortie) {
        std::fputs("\n", m_sortie);
        std::fflush(m_sortie);
    }
    if (!lu)
        return Lecture::Fin;
    return tropLong ? Lecture::TropLongue : Lecture::Lue;
}

} // namespace orvalis
