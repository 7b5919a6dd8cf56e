// Splitting a comma-separated text into its tokens, in place.
#pragma once

// Replaces each comma by a terminator and drops the spaces at the start of each token, so the tokens
// follow one another in the buffer, each ended by a terminator. Returns the number of tokens: 0 for
// an empty text, else the number of commas plus one. Spaces after a token's first character remain.
int SplitCommaList(char* text);

// The token after `token` in a buffer split by SplitCommaList.
const char* NextCommaToken(const char* token);
