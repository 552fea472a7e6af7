Point(1) = {0, 0, 0};
Printf("x") > "FILE";
System "touch owned";
