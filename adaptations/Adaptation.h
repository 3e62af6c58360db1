#pragma once

#include <QString>

#include <optional>

namespace orvalis {

// The fonts a pupil's text box can take; the first is the window's own.
enum class Police { Fenetre, Andika, OpenDyslexic, LiberationSans };

// One pupil's reading aids. The default value changes nothing on screen.
struct Adaptation
{
    static constexpr int tailleMin = 12; // the text box's own size
    static constexpr int tailleMax = 28;
    static constexpr int espaceMotsMax = 20;

    Police police = Police::Fenetre;
    int taille = tailleMin;  // points
    double interligne = 1.0; // 1, 1.5 or 2 lines
    int espaceMots = 0;      // pixels added to each blank between words
    bool lectureVoix = false;

    bool neutre() const { return *this == Adaptation{}; }
    friend bool operator==(const Adaptation &, const Adaptation &) = default;
};

// The family name of a font, as the settings file writes it and as Qt finds it
// ("Comic Sans MS" for the window's own).
QString nomPolice(Police police);
std::optional<Police> policeNommee(const QString &nom);
inline constexpr Police toutesLesPolices[] = {Police::Fenetre, Police::Andika, Police::OpenDyslexic,
                                              Police::LiberationSans};
inline constexpr double interlignesPossibles[] = {1.0, 1.5, 2.0};

} // namespace orvalis
