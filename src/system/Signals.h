#pragma once

#include <termios.h>

#include <csignal>
#include <string>

namespace sw::signals {

// SIGINT, SIGTERM and SIGHUP only set a flag that the program acts on at its next wait; crash
// signals put the terminal back as it was before the program dies; SIGPIPE is ignored so that a
// printer pipe whose reader went away is an ordinary write error.
void install();

// The stop signal that arrived, or 0.
int pending();

// What to send the terminal, and which settings to put back, if the program crashes.
void setEmergencyRestore(int terminalFd, const termios& settings, std::string bytes);
void clearEmergencyRestore();

// Curses learns of a resize only in a key wait. Counted here as well, so that a present while
// no key is read (a printer holding a printout) can redraw for a resize it would otherwise miss,
// even one undone before the program looked. Called after curses has put its own handler in
// place: ours goes in front of it, once.
void countResizes();
// How many resizes have arrived since the program started.
std::sig_atomic_t resizes();

}  // namespace sw::signals
