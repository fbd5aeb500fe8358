#pragma once
// Work a test runs in a child process of its own: what would end or block the test
// program (a signal, a write that waits for ever, a lowered limit, a dropped
// privilege) ends only the child, which reports in text.
#include <chrono>
#include <functional>
#include <string>

// Runs `corps` in a forked child and gives what it returned: empty when everything
// went as the test expects, else what did not. A child that did not return says how
// it ended ("killed by signal 25", "killed by signal 14" after `secondes` without an
// answer: the alarm).
std::string DansUnFils(const std::function<std::string()>& corps, unsigned secondes = 20);

// Runs `corps` in a forked child and kills it (SIGKILL) `delai` after the fork unless
// it ended first: "" when `corps` returned true, "failed" when false, "killed" when
// the kill ended it.
std::string TueApres(const std::function<bool()>& corps, std::chrono::microseconds delai);

// The uid and gid of an ordinary user (nobody's), for tests that run as root.
constexpr unsigned kUtilisateurOrdinaire = 65534;

// In a child of root: becomes the ordinary user, without root's groups; empty, or
// why it could not. In a child of anyone else: already one, nothing to do.
std::string DevientUtilisateurOrdinaire();
