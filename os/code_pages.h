// Texts of the program's platform turned into UTF-8, for the pages and
// reports that declare UTF-8: the characters of code page 936 (GBK, the texts
// of Chinese Windows), and file names as the system hands them over.
#pragma once

#include <cstdint>
#include <string>

// The characters of code page 936, all of which lie in Unicode's first plane:
// table[b] for each single byte b from 0x80 to 0xFF, and table[lead * 256 +
// trail] for each lead byte from 0x81 to 0xFE and trail byte from 0x40 to
// 0xFE, set to the character's Unicode, or to 0 where the code page holds
// none. The other places are left alone. Asks the system, so it is slow:
// fill a table once.
const unsigned kGbkTableSize = 65536;
void fillGbkTable(uint16_t* table);

// A name as the system hands it to the program (in the ANSI code page on
// Windows; bytes as they are on POSIX, where names are UTF-8 by custom) in
// UTF-8 as far as it can be read so; the writers replace what is not.
std::string utf8OfSystemText(const char* text);
