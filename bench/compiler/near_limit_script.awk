# Writes a script of `nodes` Copy nodes in frames of 250, each copying a text of
# 8 characters into a register: 1,550 nodes come close to the 65,535-byte image
# limit. Usage: awk -v nodes=1550 -f near_limit_script.awk > big.scr
BEGIN {
    if (nodes == "") nodes = 1550
    printf "Declarations (\nREG \"R\"\n)\n"
    frames = int((nodes + 249) / 250)
    for (f = 0; f < frames; ++f) {
        name = "F" f
        printf "%sFrame \"%s\" (\n", (f ? ";\n" : ""), name
        for (i = 0; i < 250 && f * 250 + i < nodes; ++i)
            printf "Copy \"%s.C%d\" ( Source( LITERAL \"tttttttt\" ), Special(), Destination( REG \"R\", OVERWRITE ), Branch( Copy \"%s.C0\" ) ),\n", name, i, name
        printf "Return \"%s.R\" ( Source(), Special(), Destination(), Branch() ) )", name
    }
    printf "\n"
}
