#pragma once
// What the widget tests' start-up saw before it set the C locale for the tests.

// The system's decimal separator right after QApplication was made.
extern char SeparateurAuDemarrage;
