// Texts with the typos that once reached the program; the spelling check must name each one and
// let the right words pass.
inline constexpr const char* Typos[] = {
    "&Rechnen mit Klammermn",
    "Übe nicht länger als 30 Minuten, aber übe reglmäßig - am besten täglich!",
    "Du kannst immernoch deine Geschwindigkeit und Sicherheit steigern.",
    "Wie du mit diesem Lernprogramm üben kannst!",
};
