# Hosts, ports, keys and service identifiers. Set one with -D when configuring; Classes/helpers/Settings.h hands them
# to the game.

set(TOVRA_TABLE_KEY "TOVRA4SAMPLE2KEY" CACHE STRING "Key of the .cfg tables: 16 upper-case letters and digits")
