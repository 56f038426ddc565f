# SPDX-License-Identifier: Apache-2.0
# Empties a fuzz target's work corpus so that each short run starts from the seeds alone.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
