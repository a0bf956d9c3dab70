Queue of @MAINAKA, @DATE @TIME
@IF(@QUEUE,=,0)
Nothing waits in the outbound.
@END
@IF(@QUEUE,>,0)
Node                  Items      Size   Flags
@QUEUEBEGIN
@NODE(L,20) @CFILES(R,NAF,6) @MSIZE(R,NAF,.,K,8)K  @FLAGS
@END
Total: @QUEUE nodes, @TFILES(R,NAF,5) items, @TSIZE(R,NAF,.,K,9) KB
@END
