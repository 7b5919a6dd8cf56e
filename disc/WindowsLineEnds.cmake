# cmake -DFILE=path -P WindowsLineEnds.cmake: rewrites a text file with CR LF line ends.
# The bytes are otherwise kept as they are.
file(READ "${FILE}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${FILE}" "${text}")
