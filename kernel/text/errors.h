// The message table and the composing of error texts: what a raise
// (kernel/raise.h) writes into the current Process before it transfers.
#pragma once

#include <cstdint>

#include "kernel/raise.h"
#include "kernel/values/value.h"

extern int16_t lastErrorCode;

// The composer the raisers call (installed by resetMessageTable): fills the
// register for `offending`, composes both error texts of the current
// Process, records the code, and gives the code to raise. Called alone, it
// leaves a message without transferring.
int composeError(int code, const Value* offending);

// The message table read at start: the word Strings, then key and message
// for each code (57 elements).
extern Value messageTable;
extern const char* const kMessageTableText;

// Reads kMessageTableText into messageTable.
void readMessageTable();
// Forgets the table without releasing it (start-up, after the value store
// is rebuilt); until it is read again, messages come from the built-in text.
// Installs composeError as the raisers' composer.
void resetMessageTable();
// Writes the message of the code through the current textWriter.
void buildErrorMessage(int code, const Value* called, const Value* context);
// reg_result := the template with ! # @ filled by p, q, r (a captured word).
void fillTemplate(const char* text, const Value* p, const Value* q, const Value* r);
// The code whose key or message equals the word; a word that is neither
// raises "@ does not like ~ as input" with the word as ~.
int codeOfKey(const Value* word);
