// Starts a program and times, from outside, the moment its window with a
// given title is mapped on the X screen; then reads its peak resident memory.
// Usage: orvalis_bench_guetteur [--reste MS] [--delai S] TITLE PROGRAM [ARGS...]
// Prints "SECONDS PEAK_KB" (time from fork to the map, ru_maxrss from wait4).
// Without a window manager a top-level window is a child of the root window,
// so watching the root's substructure sees every map.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvalis {
namespace {

double maintenant()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The window's title: _NET_WM_NAME (UTF-8) as Qt sets it, else WM_NAME.
std::string titre(Display *d, Window w)
{
    static const Atom netWmName = XInternAtom(d, "_NET_WM_NAME", False);
    static const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long nombre = 0, reste = 0;
    unsigned char *donnees = nullptr;
    std::string nom;
    if (XGetWindowProperty(d, w, netWmName, 0, 1024, False, utf8, &type, &format, &nombre, &reste, &donnees)
            == Success
        && donnees) {
        nom.assign(reinterpret_cast<char *>(donnees), nombre);
        XFree(donnees);
        return nom;
    }
    char *ancien = nullptr;
    if (XFetchName(d, w, &ancien) && ancien) {
        nom = ancien;
        XFree(ancien);
    }
    return nom;
}

// A window may vanish between its map and our question: ignore such errors.
int ignorer(Display *, XErrorEvent *) { return 0; }

} // namespace
} // namespace orvalis

int main(int argc, char *argv[])
{
    using namespace orvalis;
    int reste = 300; // ms left to the program after the map, for its first paint
    double delai = 20;
    int a = 1;
    for (; a + 1 < argc && std::strncmp(argv[a], "--", 2) == 0; a += 2) {
        if (std::strcmp(argv[a], "--reste") == 0)
            reste = std::atoi(argv[a + 1]);
        else if (std::strcmp(argv[a], "--delai") == 0)
            delai = std::atof(argv[a + 1]);
    }
    if (argc - a < 2) {
        std::fprintf(stderr, "usage: %s [--reste MS] [--delai S] TITLE PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const std::string attendu = argv[a];
    char **commande = argv + a + 1;

    Display *d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "guetteur: no X display\n");
        return 2;
    }
    XSetErrorHandler(ignorer);
    fcntl(ConnectionNumber(d), F_SETFD, FD_CLOEXEC);
    const Window racine = DefaultRootWindow(d);
    XSelectInput(d, racine, SubstructureNotifyMask);
    XSync(d, False);

    const double debut = maintenant();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(commande[0], commande);
        _exit(127);
    }
    if (pid < 0) {
        std::perror("fork");
        return 2;
    }

    std::set<Window> sansLeBonTitre; // mapped, watched for a later title
    double carte = -1;
    pollfd attente{ConnectionNumber(d), POLLIN, 0};
    while (carte < 0) {
        if (XPending(d) == 0) {
            int etat = 0;
            if (waitpid(pid, &etat, WNOHANG) == pid) {
                std::fprintf(stderr, "guetteur: %s ended before showing '%s'\n", commande[0], attendu.c_str());
                return 1;
            }
            if (maintenant() - debut > delai) {
                std::fprintf(stderr, "guetteur: no window titled '%s' after %g s\n", attendu.c_str(), delai);
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
                return 1;
            }
            poll(&attente, 1, 5);
            continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        const double quand = maintenant();
        if (e.type == MapNotify) {
            if (titre(d, e.xmap.window) == attendu)
                carte = quand;
            else if (sansLeBonTitre.insert(e.xmap.window).second)
                XSelectInput(d, e.xmap.window, PropertyChangeMask);
        } else if (e.type == PropertyNotify && sansLeBonTitre.count(e.xproperty.window)
                   && titre(d, e.xproperty.window) == attendu) {
            carte = quand;
        } else if (e.type == UnmapNotify) {
            sansLeBonTitre.erase(e.xunmap.window);
        }
    }

    usleep(useconds_t(reste) * 1000);
    kill(pid, SIGKILL);
    int etat = 0;
    rusage usage{};
    while (wait4(pid, &etat, 0, &usage) < 0 && errno == EINTR) {
    }
    std::printf("%.6f %ld\n", carte - debut, usage.ru_maxrss);
    XCloseDisplay(d);
    return 0;
}
