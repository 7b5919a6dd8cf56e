// Starting a program from a command line.
#pragma once

#include <windows.h>

#include <string>

// Process creation with the command line alone (no application name) and default start-up
// information. On success `process` holds both handles, which the caller closes.
bool StartProgram(const std::string& commandLine, PROCESS_INFORMATION& process);

// Waits for `process` to end without taking posted messages or input out of turn, but answering
// the messages that other threads send meanwhile: a program that sends to every top-level window
// while it runs would otherwise wait for this thread while this thread waits for it.
void WaitAnsweringSentMessages(HANDLE process);
