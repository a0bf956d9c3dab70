Queue of @MAINAKA, @DATE @TIME
@IF(@QUEUE,=,0)
Nothing waits in the outbound.
@END
@IF(@QUEUE,>,0)
Node                  Items      Size   Flags
@QUEUEBEGIN
@NODE(L,20) @CFILES(R,NAF,6) @MSIZE(R,NAF,.,K,8)K  @FLAGS
@END
Total: @QUEUE nodes, @TFILES(L,NAF,1) items, @TSIZE(L,NAF,.,K,1) KB
@END
